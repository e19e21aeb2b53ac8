#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A rectangle of `size` centred on the offset.
class BoxCollider2D : public Collider2D {
public:
    static void Describe(ComponentTypeBuilder<BoxCollider2D>& b);

    Vector2 Size() const { return size; }
    void SetSize(Vector2 value);

protected:
    void EmitShapes(FixtureBuilder& builder) const override;

private:
    Vector2 size{1, 1};
};

} // namespace engine
