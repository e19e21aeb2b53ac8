#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace app {

// Presses a button once, `delay` seconds after the scene starts, as a tap would: the demo's
// own timed sequence, so a headless run (--audio-out) plays what the buttons do.
class DemoAutoPress : public engine::Component {
public:
    engine::Ref<engine::Button> target;
    float delay = 1;

    static void Describe(engine::ComponentTypeBuilder<DemoAutoPress>& b);
    void Start() override;
};

} // namespace app
