#pragma once

#include "engine/core/Component.h"

namespace game {

// Marks a pool (a trigger tagged "Water"). `type` -1 is black water, deadly to every hero; any
// other value is the id of the one hero it spares. The hero applies the rule on entering.
class Water : public engine::Component {
public:
    int type = -1;

    static void Describe(engine::ComponentTypeBuilder<Water>& b);

    // The death animation for hero `heroId`, or "" when the water spares it.
    const char* DeathAnimation(int heroId) const;
};

} // namespace game
