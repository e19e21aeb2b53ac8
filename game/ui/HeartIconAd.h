#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Text;
class Transform;
class WorldText;
} // namespace engine

namespace game {

// The offer of "More Heart" hearts for a rewarded ad; the hearts fly to `target` and count when
// the first lands.
class HeartIconAd : public engine::Component {
public:
    engine::AudioClipPtr collectSFX;
    // One of these plays as the hearts arrive.
    std::vector<engine::AudioClipPtr> sfxs;
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Text> amountHeartText;
    engine::Ref<engine::WorldText> amountHeart2;

    static void Describe(engine::ComponentTypeBuilder<HeartIconAd>& b);

    void Start() override;
    void OnEnable() override;

    void Collect();

private:
    // The labels follow the amount, which remote configuration may change after start-up.
    void ShowAmount();
};

} // namespace game
