#pragma once

#include "engine/core/ValueTraits.h"

namespace engine {

// The shape of a tween's progress over time. Content names them as in EnumNames below.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    OutBounce,
};

// Progress at t in [0, 1]: 0 at t = 0 and 1 at t = 1 for every ease; Back and Elastic
// overshoot in between. t outside [0, 1] is clamped.
float Evaluate(Ease ease, float t);

template <> struct EnumNames<Ease> {
    static constexpr const char* const names[] = {
        "Linear",     "InQuad",    "OutQuad",    "InOutQuad", "InCubic", "OutCubic",
        "InOutCubic", "InSine",    "OutSine",    "InOutSine", "InBack",  "OutBack",
        "InOutBack",  "InElastic", "OutElastic", "OutBounce",
    };
    static constexpr int count = int(sizeof(names) / sizeof(names[0]));
};

} // namespace engine
