#pragma once

#include "engine/core/Component.h"

namespace app {

// Fills and empties the filled Image on its object, once every `period` seconds, so the demo's
// fill bar moves.
class DemoFillCycler : public engine::Component {
public:
    float period = 4;

    static void Describe(engine::ComponentTypeBuilder<DemoFillCycler>& b);
    void Update() override;

private:
    float phase = 0;
};

} // namespace app
