#pragma once

#include "engine/audio/AudioClip.h"
#include "game/ui/SubPanel.h"

namespace game {

// The gift of 3000 coins for a rewarded ad.
class SpecialGift_Coin : public SubPanel {
public:
    static constexpr int kCoins = 3000;
    engine::AudioClipPtr collectSFX;

    static void Describe(engine::ComponentTypeBuilder<SpecialGift_Coin>& b);

    void SetUp() override;
    void OnClaimCoin();
    // What a watched ad pays.
    void Grant();
};

} // namespace game
