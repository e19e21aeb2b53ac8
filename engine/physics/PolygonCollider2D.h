#pragma once

#include "engine/physics/Collider2D.h"

#include <vector>

namespace engine {

// A closed outline (`points`, either winding, concave allowed), split into convex pieces for
// the simulation. A self-crossing outline keeps the pieces that could be cut, with a log line.
class PolygonCollider2D : public Collider2D {
public:
    static void Describe(ComponentTypeBuilder<PolygonCollider2D>& b);

    const std::vector<Vector2>& Points() const { return points; }
    void SetPoints(const std::vector<Vector2>& value);

protected:
    void EmitShapes(FixtureBuilder& builder) const override;

private:
    std::vector<Vector2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

} // namespace engine
