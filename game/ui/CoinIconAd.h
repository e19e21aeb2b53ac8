#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Transform;
}

namespace game {

// The offer of 3000 coins for a rewarded ad; ten coins fly to `target` and the coins count when
// the first lands (on `target`, or on the coin counter on screen).
class CoinIconAd : public engine::Component {
public:
    static constexpr int kCoins = 3000;

    engine::AudioClipPtr collectSFX;
    // Set by content; not played.
    std::vector<engine::AudioClipPtr> sfxs;
    engine::Ref<engine::Transform> target;

    static void Describe(engine::ComponentTypeBuilder<CoinIconAd>& b);

    void Collect();
};

} // namespace game
