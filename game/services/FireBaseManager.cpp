#include "game/services/FireBaseManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/Services.h"

#include <cstdio>

namespace game {

void FireBaseManager::Describe(engine::ComponentTypeBuilder<FireBaseManager>&) {}

void FireBaseManager::Awake() {
    ClaimInstance(this);
}

void FireBaseManager::OnDestroy() {
    ReleaseInstance(this);
}

void FireBaseManager::LogEvent(std::string_view name) {
    engine::Services::Analytics().LogEvent(name);
}

std::string FireBaseManager::GetLevel(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d", n);
    return text;
}

void FireBaseManager::Log(std::string_view name) {
    if (FireBaseManager* hub = Instance.Get())
        hub->LogEvent(name);
    else
        engine::Log::Debug("no analytics hub for ", name);
}

} // namespace game
