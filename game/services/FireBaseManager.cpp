#include "game/services/FireBaseManager.h"

#include "engine/core/EventChannel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "game/base/GameEvents.h"
#include "game/base/LevelInPlay.h"

#include <algorithm>

#include <cstdio>

namespace game {

void FireBaseManager::Describe(engine::ComponentTypeBuilder<FireBaseManager>&) {}

void FireBaseManager::Awake() {
    ClaimInstance(this);
    // The heroes' deaths, by the level in play: "DIE_007_Spike_Row", "LOSEHEART_007".
    engine::EventChannel<HeroKilledBy>::Subscribe(
        [this](const HeroKilledBy& e) {
            if (!IsInstance(this)) return;
            std::string name(e.hazard);
            std::replace(name.begin(), name.end(), ' ', '_');
            LogEvent("DIE_" + GetLevel(LevelInPlay::level) + "_" + name);
        },
        this);
    engine::EventChannel<TutorialShown>::Subscribe(
        [this](const TutorialShown& e) {
            if (IsInstance(this)) LogEvent(e.name);
        },
        this);
    engine::EventChannel<HeroDeathOver>::Subscribe(
        [this](const HeroDeathOver&) {
            if (IsInstance(this)) LogEvent("LOSEHEART_" + GetLevel(LevelInPlay::level));
        },
        this);
    // The coin magnet: "MAGNETCOLLECT_007", and "REWARDAD_MAGNETCOLLECT" when an ad bought it.
    engine::EventChannel<MagnetCollected>::Subscribe(
        [this](const MagnetCollected& e) {
            if (!IsInstance(this)) return;
            if (e.paid) LogEvent("REWARDAD_MAGNETCOLLECT");
            LogEvent("MAGNETCOLLECT_" + GetLevel(LevelInPlay::level));
        },
        this);
    // A heart pickup: "REWARDAD_HEARTCOLLECT" when an ad bought it, and "HEARTCOLLECT_007".
    engine::EventChannel<HeartCollected>::Subscribe(
        [this](const HeartCollected& e) {
            if (!IsInstance(this)) return;
            if (e.paid) LogEvent("REWARDAD_HEARTCOLLECT");
            LogEvent("HEARTCOLLECT_" + GetLevel(LevelInPlay::level));
        },
        this);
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
