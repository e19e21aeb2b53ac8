/*
 * Offers coins through the shared SpecialGiftPanel and credits them when the ad pays. SetUp just
 * logs the showing; OnClaimCoin hands Grant to the panel's Offer, which runs it while the gift box
 * is still set.
 */
#include "game/ui/SpecialGift_Coin.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/economy/CoinManager.h"
#include "game/fx/EffectManager.h"
#include "game/fx/RewardEffect.h"
#include "game/services/FireBaseManager.h"
#include "game/ui/SpecialGiftPanel.h"
#include "game/ui/UiHooks.h"

namespace game {

namespace {
constexpr int kCoinIcons = 10;
constexpr int kSparkEffect = 1;
constexpr int kAmountEffect = 3;
} // namespace

void SpecialGift_Coin::Describe(engine::ComponentTypeBuilder<SpecialGift_Coin>& b) {
    b.Inherit<SubPanel>();
    ENGINE_FIELDS(b, collectSFX);
    ENGINE_METHODS(b, OnClaimCoin);
}

void SpecialGift_Coin::SetUp() {
    if (SpecialGiftPanel* panel = SpecialGiftPanel::Instance.Get())
        FireBaseManager::Log(panel->ShowEvent(GiftType::Coin));
}

void SpecialGift_Coin::OnClaimCoin() {
    SpecialGiftPanel* panel = SpecialGiftPanel::Instance.Get();
    if (!panel) return;
    panel->Offer(GiftType::Coin, [this] { Grant(); });
}

void SpecialGift_Coin::Grant() {
    UiHooks::PlayClip(collectSFX, 1);
    SpecialGiftPanel* panel = SpecialGiftPanel::Instance.Get();
    EffectManager* effects = EffectManager::Instance.Get();
    engine::GameObject* box = panel ? panel->giftBox.Get() : nullptr;
    // A gift from a box sparkles at the box. Without one the reward effect starts from the panel,
    // or from this sub-panel if the panel is gone. A box without an EffectManager gets neither.
    if (box && effects) {
        effects->Play(kSparkEffect, box->transform->Position());
        effects->Play(kAmountEffect, box->transform->Position());
    } else if (!box) {
        if (RewardEffect* reward = RewardEffect::Instance.Get())
            reward->SetUp(kCoinIcons, panel ? panel->transform : transform, false, 0);
    }
    if (effects && panel) effects->Play(kSparkEffect, panel->transform->Position());
    // Kept outside the effect branches, so the coins are paid even when none of the effects can
    // play.
    CoinManager::Credit(kCoins);
}

} // namespace game
