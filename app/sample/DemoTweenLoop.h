#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace app {

// Moves its object by `offset` and back again with tweens, for ever, turning it a full turn
// on the way out; shows the tween easing in the demo.
class DemoTweenLoop : public engine::Component {
public:
    engine::Vector3 offset{2, 0, 0};
    float duration = 1.2f;

    static void Describe(engine::ComponentTypeBuilder<DemoTweenLoop>& b);
    void Start() override;

private:
    void Leg(bool out);
    engine::Vector3 home;
};

} // namespace app
