/*
 * Runs one crate from closed to opened. The crate panel deals it a prize through SetUp and locks
 * or unlocks it through SetState; a tap asks the panel for a key, reveals and pays the prize, then
 * starts the pop-up sequence. The isOpened flag makes opening final until the next SetUp.
 */
#include "game/ui/RandomCrateButton.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/base/RefWidgets.h"
#include "game/economy/CoinManager.h"
#include "game/fx/RewardEffect.h"
#include "game/ui/RandomCratePanel.h"

#include <string>

namespace game {

namespace {
constexpr float kClosedScale = 0.46479f;
constexpr int kCoinIcons = 15;
constexpr float kCoinsAfter = 1;
constexpr float kPopUpAfter = 1;
// Share of the remaining distance covered in each frame, so the speed follows the frame rate. From
// 0 to 1 the scale goes 0.35, 0.58, 0.73 and snaps to 1 on the tenth frame.
constexpr float kPopUpLerp = 0.35f;
} // namespace

void RandomCrateButton::Describe(engine::ComponentTypeBuilder<RandomCrateButton>& b) {
    ENGINE_FIELDS(b, iconImg, anim, descriptionText, lockObj, openObj, ps, iconTransform);
    ENGINE_STATE(b, info, isOpened);
    ENGINE_METHODS(b, SelectBox);
}

void RandomCrateButton::PlayAnimation(const char* name, bool loop) {
    if (engine::SkeletonGraphic* crate = anim.Get()) crate->SetAnimation(name, loop);
}

void RandomCrateButton::SetUp(const PrizeInfo& prize) {
    info = prize;
    isOpened = false;
    SetShown(lockObj, false);
    SetShown(openObj, true);
    if (engine::GameObject* open = openObj.Get())
        open->transform->SetLocalScale({kClosedScale, kClosedScale, 1});
    if (engine::Image* icon = iconImg.Get()) icon->gameObject->SetActive(false);
    if (engine::Text* text = descriptionText.Get()) text->gameObject->SetActive(false);
    if (engine::Transform* icon = iconTransform.Get()) icon->SetLocalScale({0, 0, 1});
    PlayAnimation("chest_close_idle", true);
}

void RandomCrateButton::SetState(bool active) {
    // An opened crate keeps its look when the panel locks or unlocks the whole row.
    if (isOpened) return;
    SetShown(lockObj, !active);
    SetShown(openObj, active);
}

void RandomCrateButton::SelectBox() {
    if (isOpened) return;
    RandomCratePanel* panel = RandomCratePanel::Instance.Get();
    // OnSelect spends the key, so it comes after the isOpened check and before any change here. A
    // refusal leaves the crate closed.
    if (!panel || !panel->OnSelect(*this)) return;
    SetShown(lockObj, false);
    SetShown(openObj, true);
    PlayAnimation("open", false);
    if (engine::SkeletonGraphic* crate = anim.Get()) crate->AddAnimation("open_loop", true);
    if (engine::Image* icon = iconImg.Get()) {
        icon->SetSprite(info.icon);
        if (info.icon) icon->SetNativeSize();
        icon->gameObject->SetActive(true);
    }
    if (engine::Text* text = descriptionText.Get()) {
        text->SetText(std::to_string(info.id));
        text->gameObject->SetActive(true);
    }
    if (engine::Transform* icon = iconTransform.Get()) icon->SetLocalScale({0, 0, 1});
    // For cash the prize id is the number of coins. A negative one is logged and not credited, yet
    // the crate still opens and its key stays spent.
    if (info.type == PrizeType::Cash && info.id < 0) {
        engine::Log::Error("RandomCrateButton ", gameObject->name, ": a cash prize of ", info.id,
                           " coins pays nothing");
    } else if (info.type == PrizeType::Cash) {
        CoinManager::Credit(info.id);
        if (RewardEffect* effect = RewardEffect::Instance.Get())
            effect->SetUp(kCoinIcons, transform, true, 0, kCoinsAfter);
    }
    isOpened = true;
    StartSequence(DoPopUp());
    if (engine::ParticleSystem* particles = ps.Get()) particles->Play();
}

engine::Sequence RandomCrateButton::DoPopUp() {
    co_await engine::WaitSeconds(kPopUpAfter);
    // Either object can go while the sequence waits, so both loops look their reference up again
    // on each pass. The crate shrinks away first, then the icon grows.
    engine::Ref<engine::GameObject> open = openObj;
    for (float s = open ? open->transform->LocalScale().x : 0; open.Get();) {
        s += (0 - s) * kPopUpLerp;
        // A step by a share of the distance never quite reaches its end; the snap is what finishes
        // the loop.
        if (s <= 0.02f) s = 0;
        open->transform->SetLocalScale({s, s, 1});
        if (s == 0) break;
        co_await engine::NextFrame();
    }
    for (float s = 0; iconTransform.Get();) {
        s += (1 - s) * kPopUpLerp;
        if (s >= 0.98f) s = 1;
        iconTransform->SetLocalScale({s, s, 1});
        if (s == 1) break;
        co_await engine::NextFrame();
    }
}

} // namespace game
