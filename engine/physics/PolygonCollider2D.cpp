/*
 * Stores a collider's outline and hands it to FixtureBuilder when shapes are needed. SetPoints
 * checks the whole list before storing it, so a refused outline leaves the old one and its
 * fixtures as they were.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/detail/Box2DConversions.h"
#include "engine/physics/detail/FixtureBuilder.h"

namespace engine {

void PolygonCollider2D::Describe(ComponentTypeBuilder<PolygonCollider2D>& b) {
    b.Inherit<Collider2D>();
    b.Property<std::vector<Vector2>>("points", &PolygonCollider2D::Points,
                                     &PolygonCollider2D::SetPoints);
}

void PolygonCollider2D::SetPoints(const std::vector<Vector2>& value) {
    for (Vector2 p : value)
        if (!physics::IsFinite(p)) {
            Log::Error("PolygonCollider2D: ", gameObject ? gameObject->name : std::string(),
                       ": a point is not a number; outline kept");
            return;
        }
    // An equal outline ends here and spares the shape a rebuild.
    if (value == points) return;
    points = value;
    ShapeChanged();
}

void PolygonCollider2D::EmitShapes(FixtureBuilder& builder) const {
    builder.Polygon(points.data(), int(points.size()));
}

} // namespace engine
