/*
 * Pulses a light by stepping its intensity once per frame between two bounds. Start works out the
 * bounds and the step from the light's own intensity, then hands them to DoAnim, which loops until
 * the light is gone. A light or setting that gives no usable step leaves DoAnim unstarted.
 */
#include "game/fx/LampAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Sequence.h"
#include "engine/render/Light2D.h"

#include <cmath>

namespace game {

void LampAnim::Describe(engine::ComponentTypeBuilder<LampAnim>& b) {
    ENGINE_FIELDS(b, lightDeco, addLight, subLight, intensityRate);
    ENGINE_STATE(b, maxIntensity, minIntensity, delta);
}

void LampAnim::Start() {
    if (!lightDeco) lightDeco = GetComponentInChildren<engine::Light2D>();
    engine::Light2D* light = lightDeco.Get();
    if (!light) {
        engine::Log::Warning("LampAnim ", gameObject->name, ": no light to pulse");
        return;
    }
    // The bounds are relative to the light as placed: at intensity 1 with 0.3 on both sides they
    // are 0.7 and 1.3, and over 60 frames delta is 0.6 / 60 = 0.01.
    minIntensity = light->intensity - subLight;
    maxIntensity = light->intensity + addLight;
    // A rate of 0 frames would make the step infinite: the lamp then shines steadily.
    if (!(intensityRate > 0) || !std::isfinite(intensityRate)) {
        engine::Log::Warning("LampAnim ", gameObject->name, ": intensityRate ", intensityRate,
                             " is not a positive frame count; the lamp does not pulse");
        delta = 0;
        return;
    }
    delta = (maxIntensity - minIntensity) / intensityRate;
    if (!(delta > 0) || !std::isfinite(delta)) {
        engine::Log::Warning("LampAnim ", gameObject->name, ": addLight ", addLight,
                             " and subLight ", subLight,
                             " give no pulse; the lamp shines steadily");
        delta = 0;
        return;
    }
    StartSequence(DoAnim());
}

engine::Sequence LampAnim::DoAnim() {
    for (;;) {
        engine::Light2D* light = lightDeco.Get();
        if (!light) co_return;
        // Restarting from the exact minimum drops any overshoot of the last fall, so rounding does
        // not build up over the cycles.
        light->intensity = minIntensity;
        // The light is fetched again after each wait because it may be destroyed meanwhile.
        while ((light = lightDeco.Get()) && light->intensity < maxIntensity) {
            light->intensity += delta;
            co_await engine::NextFrame{};
        }
        co_await engine::WaitSeconds(2);
        while ((light = lightDeco.Get()) && light->intensity > minIntensity) {
            light->intensity -= delta;
            co_await engine::NextFrame{};
        }
        co_await engine::WaitSeconds(1);
    }
}

} // namespace game
