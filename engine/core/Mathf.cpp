#include "engine/core/Mathf.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::Mathf {

float MoveTowards(float current, float target, float maxDelta) {
    float delta = target - current;
    if (std::fabs(delta) <= maxDelta) return target;
    return current + (delta > 0 ? maxDelta : -maxDelta);
}

namespace {
template <typename V> V MoveTowardsVector(V current, V target, float maxDelta) {
    V delta = target - current;
    float distance = delta.Length();
    if (distance <= maxDelta || distance == 0) return target;
    return current + delta * (maxDelta / distance);
}
} // namespace

Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
    return MoveTowardsVector(current, target, maxDelta);
}

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    return MoveTowardsVector(current, target, maxDelta);
}

bool Approximately(float a, float b) {
    float scale = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::max(1e-6f * scale, 8.0f * std::numeric_limits<float>::min());
}

float Repeat(float t, float length) {
    if (!(length > 0)) return 0;
    float r = t - std::floor(t / length) * length;
    // Rounding can land exactly on length (tiny negative t); that is the start of the next lap.
    if (r >= length || r < 0) r = 0;
    return r;
}

float PingPong(float t, float length) {
    if (!(length > 0)) return 0;
    float r = Repeat(t, length * 2.0f);
    return length - std::fabs(r - length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Angle(Vector3 a, Vector3 b) {
    if (a.SqrLength() == 0 || b.SqrLength() == 0) return 0;
    // atan2 of |a x b| and a.b stays accurate near 0 and 180 degrees, where acos does not.
    float sine = Vector3::Cross(a, b).Length();
    float cosine = Vector3::Dot(a, b);
    return std::atan2(sine, cosine) * Rad2Deg;
}

} // namespace engine::Mathf
