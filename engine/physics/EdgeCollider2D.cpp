/*
 * Keeps a list of finite points and hands it to the fixture builder as an open or closed chain; a
 * changed list goes through ShapeChanged.
 */
#include "engine/physics/EdgeCollider2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/detail/Box2DConversions.h"
#include "engine/physics/detail/FixtureBuilder.h"

namespace engine {

void EdgeCollider2D::Describe(ComponentTypeBuilder<EdgeCollider2D>& b) {
    b.Inherit<Collider2D>();
    b.Property<std::vector<Vector2>>("points", &EdgeCollider2D::Points, &EdgeCollider2D::SetPoints);
}

void EdgeCollider2D::SetPoints(const std::vector<Vector2>& value) {
    for (Vector2 p : value)
        if (!physics::IsFinite(p)) {
            Log::Error("EdgeCollider2D: ", gameObject ? gameObject->name : std::string(),
                       ": a point is not a number; line kept");
            return;
        }
    if (value == points) return;
    points = value;
    ShapeChanged();
}

void EdgeCollider2D::EmitShapes(FixtureBuilder& builder) const {
    int n = int(points.size());
    // A loop needs three points plus the repeat: A, B, C, A is passed as 3 points with loop set,
    // while A, B, A stays an open line of 3.
    bool loop = n >= 4 && points.front() == points.back();
    builder.Chain(points.data(), loop ? n - 1 : n, loop);
}

} // namespace engine
