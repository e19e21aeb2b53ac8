/*
 * Turns a curve's keys into numbers for one moment by finding the two keys around it and blending
 * them in the curve's interpolation mode.
 */
#include "engine/ui/AnimationClip.h"

#include <algorithm>

namespace engine {

void AnimationCurve::Evaluate(float time, float* out) const {
    // A curve without keys still fills out, with zeros.
    if (keys.empty()) {
        for (int i = 0; i < width; ++i)
            out[i] = 0;
        return;
    }
    const Key* a = &keys.front();
    const Key* b = a;
    if (time <= keys.front().time) {
        b = a;
    } else if (time >= keys.back().time) {
        a = b = &keys.back();
    } else {
        for (size_t i = 1; i < keys.size(); ++i)
            if (keys[i].time >= time) {
                a = &keys[i - 1];
                b = &keys[i];
                break;
            }
    }
    float span = b->time - a->time;
    float t = span > 0 ? (time - a->time) / span : 1;
    if (a == b) t = 0;
    switch (interpolation) {
    case CurveInterpolation::Step:
        // Holds the earlier key's value until the later key's time is reached.
        t = t >= 1 ? 1 : 0;
        break;
    case CurveInterpolation::Smooth:
        // Eases both ends: 0.25 becomes 0.15625, while 0.5 stays 0.5.
        t = t * t * (3 - 2 * t);
        break;
    case CurveInterpolation::Linear:
        break;
    }
    for (int i = 0; i < width; ++i)
        out[i] = a->value[i] + (b->value[i] - a->value[i]) * t;
}

} // namespace engine
