#pragma once

#include "engine/core/Component.h"

namespace app {

// A demo panel driven by its Animator: showing it replays the opening clip (the animator
// restarts its default state on every show), Close plays the closing clip, whose end event
// calls Deactive to hide the panel.
class DemoPanel : public engine::Component {
public:
    static void Describe(engine::ComponentTypeBuilder<DemoPanel>& b);

    void Show();
    void Close();
    void Deactive();
};

} // namespace app
