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

    // Lays `count` points (at least 2) into any line from `from` to `to`: point k on the
    // straight line at f = k / `divisor`, each inner one moved by `scatter(f)`, the two ends
    // exactly on `from` and `to`. Keeps the line's points when the count stays, so redrawing
    // every frame allocates nothing.
    template <class Scatter>
    static void Lay(LineRenderer& line, Vector3 from, Vector3 to, int count, float divisor,
                    Scatter&& scatter) {
        if (line.PositionCount() != count) line.SetPositionCount(count);
        Vector3 along = to - from;
        line.SetPosition(0, from);
        for (int k = 1; k < count - 1; ++k) {
            float f = float(k) / divisor;
            line.SetPosition(k, from + along * f + scatter(f));
        }
        line.SetPosition(count - 1, to);
    }

    void Awake() override;

private:
    Random random{0x5eed};
};

} // namespace engine
