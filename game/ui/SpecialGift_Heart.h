#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "game/ui/SubPanel.h"

namespace engine {
class Transform;
}

namespace game {

// The gift of 3 hearts for a rewarded ad; they are given when their fly-in lands.
class SpecialGift_Heart : public SubPanel {
public:
    static constexpr int kHearts = 3;
    engine::AudioClipPtr collectSFX;
    engine::AudioClipPtr heartSFX;
    engine::Ref<engine::Transform> heartTarget;

    static void Describe(engine::ComponentTypeBuilder<SpecialGift_Heart>& b);

    void SetUp() override;
    void OnClaimHeart();
    void Grant();
};

} // namespace game
