/*
 * Asks for a rewarded ad and, once it is earned, logs it and credits a fixed sum of coins, with a
 * flight from the offer's button while the offer still exists. An ad that was not earned changes
 * nothing.
 */
#include "game/ui/CoinIconAd.h"

#include "engine/core/Transform.h"
#include "game/economy/CoinManager.h"
#include "game/economy/CoinPanel.h"
#include "game/services/FireBaseManager.h"
#include "game/services/MasterControl.h"
#include "game/ui/AdRewardFlight.h"

namespace game {

namespace {
constexpr int kCoinGroup = 3;
constexpr int kCoinIcons = 10;
} // namespace

void CoinIconAd::Describe(engine::ComponentTypeBuilder<CoinIconAd>& b) {
    ENGINE_FIELDS(b, collectSFX, sfxs, target);
    ENGINE_METHODS(b, Collect);
}

void CoinIconAd::Collect() {
    engine::Ref<CoinIconAd> self(this);
    MasterControl::RequestRewardedAd([self](bool earned) {
        if (!earned) return;
        FireBaseManager::Log("REWARDAD_COINHOME");
        // Captures nothing of the offer, so it can run after the component is gone, whether called
        // here or when the first coin lands.
        auto give = [] { CoinManager::Credit(kCoins); };
        CoinIconAd* offer = self.Get();
        if (!offer) return give(); // watched, then the offer went: the coins still count
        FlyAdReward(*offer->transform, offer->collectSFX, kCoinGroup,
                    CoinPanel::Landing(offer->target.Get(), false), kCoinIcons, true, give);
    });
}

} // namespace game
