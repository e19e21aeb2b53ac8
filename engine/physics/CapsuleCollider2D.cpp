/*
 * Builds a capsule from two circles and a rectangle between them, or from a single circle when it
 * is too short for that. Size and direction changes pass through ShapeChanged, so the parts are
 * made again together.
 */
#include "engine/physics/CapsuleCollider2D.h"

#include "engine/core/Log.h"
#include "engine/physics/detail/Box2DConversions.h"
#include "engine/physics/detail/FixtureBuilder.h"

#include <cmath>

namespace engine {

void CapsuleCollider2D::Describe(ComponentTypeBuilder<CapsuleCollider2D>& b) {
    b.Inherit<Collider2D>();
    b.Property<Vector2>("size", &CapsuleCollider2D::Size, &CapsuleCollider2D::SetSize);
    b.Property<CapsuleDirection2D>("direction", &CapsuleCollider2D::Direction,
                                   &CapsuleCollider2D::SetDirection);
}

void CapsuleCollider2D::SetSize(Vector2 value) {
    if (!physics::IsFinite(value)) {
        Log::Error("CapsuleCollider2D: size is not a number; kept ", size.x, ", ", size.y);
        return;
    }
    // An equal value returns early and so avoids a needless rebuild.
    if (value == size) return;
    size = value;
    ShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D value) {
    if (value != CapsuleDirection2D::Vertical && value != CapsuleDirection2D::Horizontal) {
        Log::Error("CapsuleCollider2D: unknown direction ", int(value), "; using Vertical");
        value = CapsuleDirection2D::Vertical;
    }
    if (value == direction) return;
    direction = value;
    ShapeChanged();
}

// For a vertical size of (1, 3) at scale (1, 2), across is 1 and along is 6, so the radius is 0.5.
// The centres lie at (3 - 0.5) / 2 = 1.25 local units either side of the middle, and the scale
// takes them back to 2.5.
void CapsuleCollider2D::EmitShapes(FixtureBuilder& builder) const {
    // Work in scaled units along the capsule's own axes, then go back to local units for the
    // builder, which applies the scale again; the radius is given in world units.
    Vector2 scale = builder.Scale();
    bool vertical = direction == CapsuleDirection2D::Vertical;
    float across = std::fabs(vertical ? size.x : size.y) * (vertical ? scale.x : scale.y);
    float along = std::fabs(vertical ? size.y : size.x) * (vertical ? scale.y : scale.x);
    float alongScale = vertical ? scale.y : scale.x;
    float acrossScale = vertical ? scale.x : scale.y;
    float radius = across * 0.5f;
    // Also keeps the divisions by the two scales below from meeting a zero.
    if (alongScale <= 0 || acrossScale <= 0) return; // flattened: nothing to build
    // Equal lengths count as a circle too, since the rectangle between the ends would have no
    // length.
    if (along <= across) {
        builder.Circle({0, 0}, radius);
        return;
    }
    float centre = (along * 0.5f - radius) / alongScale; // local units along the axis
    float halfAcross = radius / acrossScale;
    auto at = [vertical](float a, float c) { return vertical ? Vector2{c, a} : Vector2{a, c}; };
    builder.Circle(at(centre, 0), radius);
    builder.Circle(at(-centre, 0), radius);
    Vector2 box[4] = {at(-centre, -halfAcross), at(centre, -halfAcross), at(centre, halfAcross),
                      at(-centre, halfAcross)};
    builder.Polygon(box, 4);
}

} // namespace engine
