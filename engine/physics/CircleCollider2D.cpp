/*
 * Describes a circle from one radius, rebuilding through ShapeChanged when the radius changes.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/core/Log.h"
#include "engine/physics/detail/Box2DConversions.h"
#include "engine/physics/detail/FixtureBuilder.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CircleCollider2D::Describe(ComponentTypeBuilder<CircleCollider2D>& b) {
    b.Inherit<Collider2D>();
    b.Property<float>("radius", &CircleCollider2D::Radius, &CircleCollider2D::SetRadius);
}

void CircleCollider2D::SetRadius(float value) {
    if (!physics::IsFinite(value)) {
        Log::Error("CircleCollider2D: radius is not a number; kept ", radius);
        return;
    }
    if (value == radius) return;
    radius = value;
    ShapeChanged();
}

void CircleCollider2D::EmitShapes(FixtureBuilder& builder) const {
    Vector2 scale = builder.Scale();
    // A circle cannot stretch, so one factor is applied here: radius 0.5 at scale (1, 3) becomes
    // 1.5. A negative radius counts by its size.
    builder.Circle({0, 0}, std::fabs(radius) * std::max(scale.x, scale.y));
}

} // namespace engine
