#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class Image;
class ParticleSystem;
class Text;
} // namespace engine

namespace game {

// The reward meter of the win result: each first clear fills it a step; when it is full it
// bursts and opens the reward panel's offer. The result's buttons wait while it counts.
class RewardIcon : public engine::Component {
public:
    engine::Ref<engine::Image> progressImg;
    engine::Ref<engine::Text> progressText;
    // The progress that earns a reward.
    int require = 4;
    engine::Ref<engine::ParticleSystem> ps;
    // The value shown, and the stored one it counts to.
    float current = 0;
    float progress = 0;
    bool isActive = false;

    static void Describe(engine::ComponentTypeBuilder<RewardIcon>& b);

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Sequence DoCount();
    void Show(float value);
    void Hold(bool held);
};

} // namespace game
