#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

enum class CapsuleDirection2D { Vertical, Horizontal };

template <> struct EnumNames<CapsuleDirection2D> {
    static constexpr const char* const names[] = {"Vertical", "Horizontal"};
    static constexpr int count = 2;
};

// A rectangle of `size` with round ends along `direction`; when the size is no longer than it
// is wide, a circle.
class CapsuleCollider2D : public Collider2D {
public:
    static void Describe(ComponentTypeBuilder<CapsuleCollider2D>& b);

    Vector2 Size() const { return size; }
    void SetSize(Vector2 value);
    CapsuleDirection2D Direction() const { return direction; }
    void SetDirection(CapsuleDirection2D value);

protected:
    void EmitShapes(FixtureBuilder& builder) const override;

private:
    Vector2 size{0.5f, 1};
    CapsuleDirection2D direction = CapsuleDirection2D::Vertical;
};

} // namespace engine
