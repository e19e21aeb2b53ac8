#pragma once

#include "engine/core/Value.h"

#include <string>
#include <vector>

namespace engine {

enum class CurveInterpolation { Linear, Step, Smooth };

// One animated value of one object of the animated tree, as keys over time.
struct AnimationCurve {
    std::string path;      // the object, from the animator's ("" = itself, "Panel/Title")
    std::string component; // a component type name for fields ("Image"); empty for the built-in
                           // properties
    std::string property;  // see AnimatorController.h
    int channel = -1;      // one part of a vector or colour (".x" .. ".w", ".r" .. ".a"), or all
    CurveInterpolation interpolation = CurveInterpolation::Linear;
    struct Key {
        float time = 0;
        float value[4] = {0, 0, 0, 0};
    };
    int width = 1; // numbers per key
    std::vector<Key> keys;

    // The value at `time` (clamped to the first and last keys) into out[0 .. width).
    void Evaluate(float time, float* out) const;
};

// A call at a moment of a clip: a method by name on the animator's object's components, with
// none or one argument (int, float, text, or an asset path for an object argument).
struct ClipEvent {
    float time = 0;
    std::string function;
    Value argument;
};

struct AnimationClip {
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<AnimationCurve> curves;
    std::vector<ClipEvent> events; // by time
};

} // namespace engine
