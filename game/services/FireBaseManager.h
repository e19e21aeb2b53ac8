#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"

#include <string>
#include <string_view>

namespace game {

// The analytics hub of the main scene: every screen and choice logs its event through it.
class FireBaseManager : public engine::Component,
                        public engine::FirstWinsSingleton<FireBaseManager> {
public:
    static void Describe(engine::ComponentTypeBuilder<FireBaseManager>& b);

    void Awake() override;
    void OnDestroy() override;

    void LogEvent(std::string_view name);
    // Level numbers in event names: three digits with leading zeros ("007"); larger numbers
    // keep all their digits.
    static std::string GetLevel(int n);
    // LogEvent through Instance, or nothing (logged) when the scene has no hub.
    static void Log(std::string_view name);
};

} // namespace game
