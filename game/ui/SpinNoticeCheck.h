#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// The badge on a spin button: shown while the free spin waits to be taken.
class SpinNoticeCheck : public engine::Component {
public:
    engine::Ref<engine::GameObject> noticeObj;

    static void Describe(engine::ComponentTypeBuilder<SpinNoticeCheck>& b);

    void OnEnable() override;
};

} // namespace game
