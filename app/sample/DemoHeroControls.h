#pragma once

#include "engine/core/Component.h"

#include <string>

namespace app {

// The demo's buttons for the skeleton on its object: walk, stand, jump (once, then back to
// what it did before) and change skin by name.
class DemoHeroControls : public engine::Component {
public:
    static void Describe(engine::ComponentTypeBuilder<DemoHeroControls>& b);

    void Walk();
    void Idle();
    void Jump();
    void SetSkin(const std::string& skin);

private:
    // The looping animation a jump returns to.
    std::string moving = "idle";
};

} // namespace app
