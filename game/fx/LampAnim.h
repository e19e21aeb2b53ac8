#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Light2D;
}

namespace game {

// A decorative lamp that pulses: its light rises from `subLight` below its initial intensity
// to `addLight` above it in `intensityRate` frames, holds 2 s, falls back as fast, rests 1 s,
// and again. The steps are per frame, as the lamp's look was tuned.
class LampAnim : public engine::Component {
public:
    engine::Ref<engine::Light2D> lightDeco;
    float addLight = 0.3f;
    float subLight = 0.3f;
    float intensityRate = 60;
    float maxIntensity = 0;
    float minIntensity = 0;
    float delta = 0;

    static void Describe(engine::ComponentTypeBuilder<LampAnim>& b);

    void Start() override;

private:
    engine::Sequence DoAnim();
};

} // namespace game
