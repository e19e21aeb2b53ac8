/*
 * Offers hearts through SpecialGiftPanel and hands them over at the end of a fly-in. SetUp logs
 * the showing, OnClaimHeart passes Grant to the panel's Offer, and Grant leaves `arrive` to the
 * fly effect or calls it itself.
 */
#include "game/ui/SpecialGift_Heart.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/economy/HeartIcon.h"
#include "game/economy/HeartManager.h"
#include "game/fx/EffectManager.h"
#include "game/fx/FlyEffect.h"
#include "game/services/FireBaseManager.h"
#include "game/ui/SpecialGiftPanel.h"
#include "game/ui/UiHooks.h"

namespace game {

namespace {
constexpr int kSparkEffect = 1;
constexpr int kHeartGroup = 2;
} // namespace

void SpecialGift_Heart::Describe(engine::ComponentTypeBuilder<SpecialGift_Heart>& b) {
    b.Inherit<SubPanel>();
    ENGINE_FIELDS(b, collectSFX, heartSFX, heartTarget);
    ENGINE_METHODS(b, OnClaimHeart);
}

void SpecialGift_Heart::SetUp() {
    if (SpecialGiftPanel* panel = SpecialGiftPanel::Instance.Get())
        FireBaseManager::Log(panel->ShowEvent(GiftType::Heart));
}

void SpecialGift_Heart::OnClaimHeart() {
    SpecialGiftPanel* panel = SpecialGiftPanel::Instance.Get();
    if (!panel) return;
    panel->Offer(GiftType::Heart, [this] { Grant(); });
}

void SpecialGift_Heart::Grant() {
    UiHooks::PlayClip(collectSFX, 1);
    SpecialGiftPanel* panel = SpecialGiftPanel::Instance.Get();
    // Still the box for a gift from a box, since Offer hides it only after the grant.
    engine::Transform* from = panel ? panel->Source() : transform;
    if (EffectManager* effects = EffectManager::Instance.Get(); effects && panel)
        effects->Play(kSparkEffect, panel->transform->Position());
    // `arrive` holds its own copy of the clip and no `this`, so it still works if this sub-panel
    // is gone when the hearts land.
    engine::AudioClipPtr sound = heartSFX;
    auto arrive = [sound] {
        HeartManager::Give(kHearts);
        UiHooks::PlayClip(sound, 1);
    };
    FlyEffect* fly = FlyEffect::Instance.Get();
    // The effect and a landing place are both needed; if either is null, the hearts skip the
    // flight.
    engine::Transform* to = HeartIcon::Landing(heartTarget.Get());
    // Without a fly-in to carry them the hearts are given at once: never lost.
    if (fly && to)
        fly->SetUp(kHeartGroup, from, to, arrive, kHearts);
    else
        arrive();
}

} // namespace game
