#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// A level's ambient brightness: while its object is active the global light shines at
// `lightGlobalValue` (a dark level sets it low and lights its way with lamps); at 1 after.
// The last one enabled holds the light: a retried level's fresh copy is enabled before the
// old copy goes, and the old one's going must not light the new attempt.
class LightGloblaValue : public engine::Component {
public:
    float lightGlobalValue = 1;

    static void Describe(engine::ComponentTypeBuilder<LightGloblaValue>& b);

    void OnEnable() override;
    void OnDisable() override;

private:
    static inline engine::Ref<LightGloblaValue> holder;
};

} // namespace game
