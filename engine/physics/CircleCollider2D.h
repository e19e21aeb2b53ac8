#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A circle of `radius` centred on the offset; scaled by the larger of the x and y scales.
class CircleCollider2D : public Collider2D {
public:
    static void Describe(ComponentTypeBuilder<CircleCollider2D>& b);

    float Radius() const { return radius; }
    void SetRadius(float value);

protected:
    void EmitShapes(FixtureBuilder& builder) const override;

private:
    float radius = 0.5f;
};

} // namespace engine
