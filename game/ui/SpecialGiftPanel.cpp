/*
 * Runs one gift offer from its opening to its payout, with game time held at zero in between. An
 * offer enters through SetUp, from a gift box event or as a random draw, and the chosen sub-panel
 * answers its claim button by calling Offer, whose ad callback grants, closes and logs. `last`
 * ties the two ends together: it is the type on offer now, and an ad asked for another type pays
 * nothing. `giftBox` tells the two origins apart, for the event names and for the place where
 * effects start.
 */
#include "game/ui/SpecialGiftPanel.h"

#include "engine/core/EventChannel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/prefs/Prefs.h"
#include "game/base/GameEvents.h"
#include "game/base/LevelInPlay.h"
#include "game/base/PrefInfo.h"
#include "game/base/RefWidgets.h"
#include "game/services/FireBaseManager.h"
#include "game/services/MasterControl.h"
#include "game/ui/SubPanel.h"

namespace game {

namespace {
constexpr float kCloseShowsAfter = 2;
constexpr int kDefaultTimeBetweenPopup = 90;
// Indexed by the gift type's number, so the order must follow GiftType.
constexpr const char* kGiftEventNames[kGiftTypeCount] = {"Coin", "Heart", "FreeSkin", "TrialSkin"};
} // namespace

void SpecialGiftPanel::Describe(engine::ComponentTypeBuilder<SpecialGiftPanel>& b) {
    b.Inherit<Panel>();
    ENGINE_FIELDS(b, objs, closeBtn);
    ENGINE_STATE(b, giftBox, last, lastTime);
    ENGINE_METHODS(b, HideGiftBox, ActiveClose, Close);
}

void SpecialGiftPanel::PostInit() {
    ClaimInstance(this);
    // A hero walked into a gift box: its gift is offered here.
    engine::EventChannel<GiftBoxOpened>::Subscribe(
        [this](const GiftBoxOpened& e) {
            // Only the current instance answers, and `heard` keeps one event from opening two
            // offers.
            if (!IsInstance(this) || e.heard) return;
            e.heard = true;
            // The box goes in first: the sub-panel's own SetUp logs the show event, whose name
            // depends on it.
            SetGiftBox(e.box);
            SetUp(e.type);
        },
        this);
}

void SpecialGiftPanel::OnDestroy() {
    // A panel destroyed during an offer would otherwise leave the time scale at 0.
    Unfreeze();
    ReleaseInstance(this);
}

void SpecialGiftPanel::SetUp(GiftType type) {
    if (!IsGiftType(type)) {
        engine::Log::Error("SpecialGiftPanel: no gift of type ", int(type), "; offering coins");
        type = GiftType::Coin;
    }
    size_t index = size_t(type);
    SubPanel* shown = index < objs.size() ? objs[index].Get() : nullptr;
    // Tested before Freeze, so a missing sub-panel leaves time running and the previous offer's
    // `last` in place.
    if (!shown) {
        engine::Log::Error("SpecialGiftPanel: no sub-panel for gift ", kGiftTypeNames[index], " (",
                           objs.size(), " set); nothing offered");
        return;
    }
    Freeze();
    // A gift from a box restarts the wait for a random one too.
    lastTime = engine::Time::Now();
    last = int(type);
    for (size_t i = 0; i < objs.size(); ++i)
        if (SubPanel* sub = objs[i].Get()) sub->SetActive(i == index);
    Show();
    // This call can re-enter SetUp: a skin gift with no skin left switches the panel to coins or
    // hearts. `last` and the active sub-panel are therefore written before it, and nothing after
    // it uses `type`, so the nested choice stands.
    shown->SetUp();
    SetShown(closeBtn, false);
    // Drops the timer of an earlier or nested SetUp, so that one timer is left and the button
    // comes a full delay after this point.
    CancelInvokes();
    // Game time stands still here: the close button comes in real time.
    Invoke([this] { ActiveClose(); }, kCloseShowsAfter, true);
}

void SpecialGiftPanel::SetUp() {
    int between = engine::Prefs::GetInt("TimeBetweenPopup", kDefaultTimeBetweenPopup);
    double now = engine::Time::Now();
    // With `lastTime` still at -1 and the default of 90, random gifts are turned down until game
    // time reaches 89.
    if (now - lastTime < between) return;
    lastTime = now;
    bool trial = PrefInfo::GetTrialSkin() >= 0;
    // While a skin is on trial the draw is from 0 to 2, which leaves out type 3, the trial skin.
    int top = trial ? 2 : 3;
    int type = engine::Random::Range(0, top);
    // Two draws at most in practice; the bound keeps a broken generator from spinning.
    for (int tries = 0; type == last && tries < 64; ++tries)
        type = engine::Random::Range(0, top);
    // Steps to the next type and wraps round: with `top` at 2, a `last` of 2 becomes 0.
    if (type == last) type = (last + 1) % (top + 1);
    SetUp(GiftType(type));
}

void SpecialGiftPanel::SetGiftBox(engine::GameObject* box) {
    giftBox = box;
}

void SpecialGiftPanel::HideGiftBox() {
    if (engine::GameObject* box = giftBox.Get()) box->SetActive(false);
    // Once the box is forgotten, the next offer is named and placed as a random gift unless a new
    // box is set.
    giftBox = nullptr;
}

void SpecialGiftPanel::ActiveClose() {
    SetShown(closeBtn, true);
}

void SpecialGiftPanel::Hide() {
    Unfreeze();
    Panel::Hide();
}

void SpecialGiftPanel::Deactive() {
    Unfreeze();
    CancelInvokes();
    Panel::Deactive();
}

void SpecialGiftPanel::OnDisable() {
    // Switched off with the screen it sits on: game time runs again all the same.
    Unfreeze();
    Panel::OnDisable();
}

void SpecialGiftPanel::Freeze() {
    freezing = true;
    engine::Time::SetTimeScale(0);
}

void SpecialGiftPanel::Unfreeze() {
    // Several of the closing methods may run for one offer; the flag lets the first restart time
    // and makes the rest do nothing.
    if (!freezing) return;
    freezing = false;
    // Something else that stopped time since (the pause menu) keeps it stopped.
    if (engine::Time::TimeScale() == 0) engine::Time::SetTimeScale(1);
}

// A heart from a box gives "Mone_FreeGiftInGame_Heart"; without a box it is "Mone_OpenGame_Heart"
// when `backHomeCount` is 1 and "Mone_BackPlay_Heart" otherwise.
std::string SpecialGiftPanel::ShowEvent(GiftType type) const {
    const char* gift = kGiftEventNames[IsGiftType(type) ? int(type) : 0];
    if (giftBox.Get()) return std::string("Mone_FreeGiftInGame_") + gift;
    return std::string(LevelInPlay::backHomeCount == 1 ? "Mone_OpenGame_" : "Mone_BackPlay_") +
           gift;
}

std::string SpecialGiftPanel::SuccessEvent(GiftType type) const {
    const char* gift = kGiftEventNames[IsGiftType(type) ? int(type) : 0];
    if (giftBox.Get()) return std::string("Mone_Play_FreeGift_") + gift;
    return ShowEvent(type) + "_Success";
}

void SpecialGiftPanel::Offer(GiftType type, std::function<void()> grant) {
    engine::Ref<SpecialGiftPanel> self(this);
    MasterControl::RequestRewardedAd([self, type, grant = std::move(grant)](bool earned) {
        SpecialGiftPanel* panel = self.Get();
        if (!earned) return;
        // The panel may have closed, or moved on to another gift, while the ad ran.
        if (!panel || !panel->IsShown() || panel->last != int(type)) {
            engine::Log::Debug("SpecialGiftPanel: the ad paid after the gift closed");
            return;
        }
        // Built before HideGiftBox clears the box that selects the prefix. The grant also runs
        // ahead of that, because it reads the box to place its effects.
        std::string success = panel->SuccessEvent(type);
        if (grant) grant();
        panel->Close();
        panel->HideGiftBox();
        FireBaseManager::Log(success);
    });
}

engine::Transform* SpecialGiftPanel::Source() const {
    if (engine::GameObject* box = giftBox.Get()) return box->transform;
    return transform;
}

} // namespace game
