#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
} // namespace engine

namespace game {

// The badge on the daily gift button: shown while today's day is still to claim, checked
// when the button shows and after each claim.
class DailyGiftNotice : public engine::Component {
public:
    engine::Ref<engine::GameObject> noticeObj;

    static void Describe(engine::ComponentTypeBuilder<DailyGiftNotice>& b);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();
};

} // namespace game
