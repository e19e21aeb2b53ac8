#pragma once

#include "engine/physics/Collider2D.h"

#include <vector>

namespace engine {

// A line through `points` (ground outlines): solid from both sides, smooth across its joints.
// When the last point repeats the first, the outline is a closed loop.
class EdgeCollider2D : public Collider2D {
public:
    static void Describe(ComponentTypeBuilder<EdgeCollider2D>& b);

    const std::vector<Vector2>& Points() const { return points; }
    void SetPoints(const std::vector<Vector2>& value);

protected:
    void EmitShapes(FixtureBuilder& builder) const override;

private:
    std::vector<Vector2> points{{-0.5f, 0}, {0.5f, 0}};
};

} // namespace engine
