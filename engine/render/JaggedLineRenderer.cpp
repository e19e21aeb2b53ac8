#include "engine/render/JaggedLineRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

void JaggedLineRenderer::Describe(ComponentTypeBuilder<JaggedLineRenderer>& b) {
    b.Inherit<LineRenderer>();
    ENGINE_FIELDS(b, start, end, segments, jitter);
}

void JaggedLineRenderer::Awake() {
    LineRenderer::Awake();
    // Each bolt throws its own corners, not a copy of its neighbour's; counted, not taken from
    // the clock, so a replayed run draws the same bolts.
    static uint64_t made = 0;
    random.Reseed(0xB5297A4D3F84D5B5ull * ++made);
}

void JaggedLineRenderer::Strike() {
    constexpr int kMaxSegments = 256;
    int count = segments;
    if (count < 1 || count > kMaxSegments) {
        Log::Warning("JaggedLineRenderer ", gameObject->name, ": segments ", segments,
                     " out of 1..", kMaxSegments, ", drawing ", std::clamp(count, 1, kMaxSegments));
        count = std::clamp(count, 1, kMaxSegments);
        segments = count;
    }
    Vector3 along = end - start;
    float length = std::sqrt(along.x * along.x + along.y * along.y);
    // Across the bolt; a bolt of no length has no side to throw its corners to.
    Vector3 side = length > 1e-6f ? Vector3(-along.y / length, along.x / length, 0) : Vector3();
    float reach = std::max(0.0f, jitter);
    Lay(*this, start, end, count + 1, float(count), [&](float f) {
        return side * (random.NextFloat(-reach, reach) * std::sin(f * 3.14159265f));
    });
}

} // namespace engine
