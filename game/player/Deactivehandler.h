#pragma once

#include "engine/core/Component.h"

namespace game {

// Lets an animation hide its own object when it is done (bound to the clip's last event).
class Deactivehandler : public engine::Component {
public:
    static void Describe(engine::ComponentTypeBuilder<Deactivehandler>& b);

    void Deactive();
};

} // namespace game
