/*
 * Maps linear progress to eased progress with closed formulas that keep no state. Evaluate clamps
 * its input and settles both ends before it picks a curve.
 */
#include "engine/anim/Easing.h"

#include "engine/core/Mathf.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas, each shifted to its own low point. The first reaches 1 at t = 1 / 2.75, and the
// second also starts from 1 there: 0.25 + 0.75.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
    if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
    return t -= 2.625f / d, n * t * t + 0.984375f;
}
} // namespace

float Evaluate(Ease ease, float t) {
    t = Mathf::Clamp01(t);
    // The ends are exact for every curve, so a finished tween lands on its target value.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    constexpr float pi = Mathf::Pi;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2 - t);
    case Ease::InOutQuad:
        return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic: {
        float u = 1 - t;
        return 1 - u * u * u;
    }
    case Ease::InOutCubic: {
        if (t < 0.5f) return 4 * t * t * t;
        float u = 1 - t;
        return 1 - 4 * u * u * u;
    }
    case Ease::InSine:
        return 1 - std::cos(t * pi / 2);
    case Ease::OutSine:
        return std::sin(t * pi / 2);
    case Ease::InOutSine:
        return 0.5f * (1 - std::cos(t * pi));
    case Ease::InBack:
        // Dips below 0 early on: about -0.09 at t = 0.5.
        return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack: {
        float u = t - 1;
        return 1 + u * u * ((kBack + 1) * u + kBack);
    }
    case Ease::InOutBack: {
        // u runs from 0 to 1 in the first half and from -1 to 0 in the second; both halves give
        // 0.5 where they meet.
        float u = 2 * t;
        if (u < 1) return 0.5f * u * u * ((kBackInOut + 1) * u - kBackInOut);
        u -= 2;
        return 0.5f * (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2);
    }
    case Ease::InElastic:
        // At t = 0 this formula alone gives about -0.0005, so it relies on the early return above.
        return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * pi / 3));
    case Ease::OutElastic:
        return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * (2 * pi / 3)) + 1;
    case Ease::OutBounce:
        return OutBounce(t);
    }
    // Only a value outside the enumerators gets here, and it is treated as linear.
    return t;
}

} // namespace engine
