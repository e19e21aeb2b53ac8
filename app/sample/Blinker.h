#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace app {

// Shows and hides its target every `interval` seconds through a sequence.
class Blinker : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    float interval = 1;

    static void Describe(engine::ComponentTypeBuilder<Blinker>& b);
    void Start() override;

private:
    engine::Sequence DoBlink();
};

} // namespace app
