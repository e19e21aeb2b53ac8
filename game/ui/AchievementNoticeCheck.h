#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace engine {
class GameObject;
} // namespace engine

namespace game {

class AchievementDataScripableObject;

// The badge on the achievements button: shown while a level of achievements 0 to 4 waits to
// be claimed.
class AchievementNoticeCheck : public engine::Component {
public:
    engine::Ref<engine::GameObject> noticeObj;
    // The table; empty: the scene's.
    engine::Ref<AchievementDataScripableObject> data;

    static void Describe(engine::ComponentTypeBuilder<AchievementNoticeCheck>& b);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Refresh();

private:
    uint64_t progressToken = 0;
    uint64_t claimToken = 0;
};

} // namespace game
