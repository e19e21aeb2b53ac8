#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody2D;
class Transform;
} // namespace engine

namespace game {

class RotateMirror;

// The slider that aims a mirror: a bar a hero pushes along its rail between `left` and
// `right`. Its place along the rail is the mirror's angle, the full travel half a turn. It
// keeps to its rail and turns the mirror only while the rail is on screen.
class MirrorControlBar : public engine::Component {
public:
    engine::Ref<engine::Rigidbody2D> barRB;
    engine::Ref<RotateMirror> rotateMirror;
    engine::Ref<engine::Transform> left;
    engine::Ref<engine::Transform> right;

    float min = 0;
    float max = 0;
    float length = 0;
    bool isActive = true;

    static void Describe(engine::ComponentTypeBuilder<MirrorControlBar>& b);

    void Start() override;
    void FixedUpdate() override;
    void OnBecameVisible() override { isActive = true; }
    void OnBecameInvisible() override { isActive = false; }

    // Where the bar is along its travel: 0 at `left`, 1 at `right`.
    float Fraction(float x) const;
};

} // namespace game
