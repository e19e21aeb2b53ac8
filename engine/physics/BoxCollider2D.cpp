/*
 * Describes a rectangle as one four-cornered polygon in local units; a size change goes through
 * ShapeChanged, which rebuilds a collider already in the world.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/core/Log.h"
#include "engine/physics/detail/Box2DConversions.h"
#include "engine/physics/detail/FixtureBuilder.h"

#include <cmath>

namespace engine {

void BoxCollider2D::Describe(ComponentTypeBuilder<BoxCollider2D>& b) {
    b.Inherit<Collider2D>();
    b.Property<Vector2>("size", &BoxCollider2D::Size, &BoxCollider2D::SetSize);
}

void BoxCollider2D::SetSize(Vector2 value) {
    if (!physics::IsFinite(value)) {
        Log::Error("BoxCollider2D: size is not a number; kept ", size.x, ", ", size.y);
        return;
    }
    if (value == size) return;
    size = value;
    ShapeChanged();
}

void BoxCollider2D::EmitShapes(FixtureBuilder& builder) const {
    // Halved absolute values, so a size of (-2, 1) gives the same corners as (2, 1): x from -1 to
    // 1, y from -0.5 to 0.5.
    float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    Vector2 corners[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    builder.Polygon(corners, 4);
}

} // namespace engine
