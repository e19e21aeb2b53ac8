#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class PlayerController;

// Sits on a renderer under a hero (its skeleton) and tells that hero when the renderer comes
// into or goes out of a camera's view: heroes off screen ignore direction input.
class VisibleCheck : public engine::Component {
public:
    engine::Ref<PlayerController> player;

    static void Describe(engine::ComponentTypeBuilder<VisibleCheck>& b);

    void Start() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;
};

} // namespace game
