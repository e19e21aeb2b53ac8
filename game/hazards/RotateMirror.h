#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace engine {
class Transform;
}

namespace game {

// A mirror on a pivot, turned by its control bar: a fraction from 0 to 1 turns it through half a
// circle about `axis`.
class RotateMirror : public engine::Component {
public:
    engine::Vector3 axis{0, 0, 1};

    static void Describe(engine::ComponentTypeBuilder<RotateMirror>& b);

    void Awake() override;
    // The mirror's world rotation becomes `delta` x 180 degrees about `axis`.
    void Rotate(float delta);

private:
    engine::Transform* _transform = nullptr;
};

} // namespace game
