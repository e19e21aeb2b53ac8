/*
 * Grants the bonus hearts of a pickup once. Start hides a free heart that was already taken and
 * otherwise writes the amount on the label; the trigger callbacks pass touches to the ad-pickup
 * helpers, and Collect does the handover. Collect raises HeartCollected to learn where the hearts
 * should fly, then leaves the payment to a callback given to FlyEffect, or runs it at once when
 * there is none.
 */
#include "game/hazards/Heart.h"

#include "engine/core/EventChannel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/WorldText.h"
#include "game/base/GameEvents.h"
#include "game/base/PrefInfo.h"
#include "game/economy/HeartManager.h"
#include "game/fx/EffectManager.h"
#include "game/fx/FlyEffect.h"
#include "game/fx/SoundManager.h"
#include "game/mechanisms/AdPickup.h"

#include <algorithm>
#include <string>

namespace game {

namespace {
// Flying hearts are a picture of the grant: a large bonus still flies a handful.
constexpr int kMostIcons = 10;
constexpr int kHeartGroup = 2;
} // namespace

void Heart::Describe(engine::ComponentTypeBuilder<Heart>& b) {
    ENGINE_FIELDS(b, sfxs, collectSFX, isFree, bonusHeartText);
    ENGINE_STATE(b, collected, isAsking);
}

void Heart::Start() {
    if (isFree && PrefInfo::kFreeHeart.Get() == 1) {
        // Taken on this device already.
        gameObject->SetActive(false);
        return;
    }
    if (engine::WorldText* label = bonusHeartText.Get()) {
        std::string text = std::to_string(PrefInfo::Get_BonusHeart());
        text.insert(text.begin(), '+');
        label->SetText(std::move(text));
    }
}

void Heart::OnTriggerEnter2D(engine::Collider2D& other) {
    // The event type and the saved free-heart flag passed here are what make the helper treat this
    // pickup as a heart.
    TouchAdPickup<HeartAdAsked>(*this, other, PrefInfo::kFreeHeart, "Heart");
}

void Heart::OnTriggerExit2D(engine::Collider2D& other) {
    StepOutOfAdPickup(*this, other);
}

void Heart::Collect(bool yes, bool paid) {
    // A refusal leaves collected false, so the heart can still be taken later.
    if (!yes || collected) return;
    collected = true;
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlaySFX(collectSFX, 1, 0);
    if (auto* effects = EffectManager::Instance.Get())
        effects->Play(EffectManager::CollectBurst, transform->Position());
    gameObject->SetActive(false);
    // Read once, so the icons and the payment use the same amount even if the setting changes
    // during the flight.
    int amount = PrefInfo::Get_BonusHeart();
    HeartCollected collectedEvent{paid};
    // Raised before the flight starts, because the event's target is read below as the place to
    // fly to.
    engine::EventChannel<HeartCollected>::Raise(collectedEvent);
    // Paid when the first heart lands; the sounds are copied, the pickup may be gone by then.
    auto add = [amount, clips = sfxs] {
        if (HeartManager* hearts = HeartManager::Instance.Get())
            hearts->AddHeart(amount);
        else
            engine::Log::Warning("Heart: no heart wallet for ", amount, " hearts");
        SoundManager::PlayRandomSFX(clips);
    };
    // A bonus of 25 flies 10 icons but still adds 25 hearts; a bonus of 3 flies 3.
    if (FlyEffect* fly = FlyEffect::Instance.Get())
        fly->SetUp(kHeartGroup, transform, collectedEvent.target, add, std::min(amount, kMostIcons),
                   false);
    else
        add();
}

} // namespace game
