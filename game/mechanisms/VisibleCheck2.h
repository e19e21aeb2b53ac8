#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class TeleportPortal;

// Sits on a renderer under a portal and tells that portal when the renderer comes into or goes
// out of a camera's view: arrivals show only once their portal is on screen.
class VisibleCheck2 : public engine::Component {
public:
    engine::Ref<TeleportPortal> pc;

    static void Describe(engine::ComponentTypeBuilder<VisibleCheck2>& b);

    void Start() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;
};

} // namespace game
