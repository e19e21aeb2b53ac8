/*
 * Reads the turn about z out of a 3D rotation, and replaces that turn while keeping any tilt about
 * x and y.
 */
#include "engine/physics/detail/Box2DConversions.h"

#include "engine/core/Mathf.h"

namespace engine::physics {

float ZAngle(const Quaternion& rotation) {
    // The common 2D case, exact: a pure turn about z.
    if (rotation.x == 0 && rotation.y == 0) return 2.0f * std::atan2(rotation.z, rotation.w);
    Vector3 right = rotation * Vector3::Right();
    // An x axis pointing along z has no direction in the plane, so the angle counts as 0.
    if (right.x * right.x + right.y * right.y < 1e-12f) return 0;
    return std::atan2(right.y, right.x);
}

Quaternion WithZAngle(const Quaternion& current, float radians) {
    if (std::fabs(current.x) < 1e-7f && std::fabs(current.y) < 1e-7f)
        return {0, 0, std::sin(radians * 0.5f), std::cos(radians * 0.5f)};
    float delta = radians - ZAngle(current);
    return (Quaternion::AngleAxis(delta * Mathf::Rad2Deg, {0, 0, 1}) * current).Normalized();
}

} // namespace engine::physics
