#pragma once

#include "engine/core/Component.h"

namespace game {

// A level's ambient brightness: while its object is active the global light shines at
// `lightGlobalValue` (a dark level sets it low and lights its way with lamps); at 1 after.
class LightGloblaValue : public engine::Component {
public:
    float lightGlobalValue = 1;

    static void Describe(engine::ComponentTypeBuilder<LightGloblaValue>& b);

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace game
