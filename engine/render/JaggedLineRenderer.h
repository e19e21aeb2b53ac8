#pragma once

#include "engine/core/Random.h"
#include "engine/core/Vector3.h"
#include "engine/render/LineRenderer.h"

namespace engine {

// A bolt of lightning: a line from `start` to `end` broken into `segments` pieces whose inner
// corners are thrown up to `jitter` world units to either side, most in the middle and none at
// the ends, so the bolt stays pinned to its two points. Each Strike() draws a fresh bolt; the
// points are made once (when the count first changes), so striking every frame allocates
// nothing.
class JaggedLineRenderer : public LineRenderer {
public:
    Vector3 start;
    Vector3 end{1, 0, 0};
    int segments = 12;
    float jitter = 0.25f;

    static void Describe(ComponentTypeBuilder<JaggedLineRenderer>& b);

    void SetEnds(Vector3 from, Vector3 to) {
        start = from;
        end = to;
    }
    // Redraws the bolt between `start` and `end` with new random corners.
    void Strike();

    void Awake() override;

private:
    Random random{0x5eed};
};

} // namespace engine
