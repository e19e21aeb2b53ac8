/*
 * Sends named events to the analytics service, both for callers that use Log and for the game
 * events it subscribes to in Awake. Each subscription checks that this hub is the registered
 * instance, so a second hub in the scene doesn't log the same event twice. Level events take their
 * number from LevelInPlay at the moment the event arrives.
 */
#include "game/services/FireBaseManager.h"

#include "engine/core/EventChannel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "game/base/GameEvents.h"
#include "game/base/LevelInPlay.h"

#include <algorithm>

#include <cstdio>
#include <string>

namespace game {

namespace {

// A pickup event `E` (with `paid`) logged as `what` + "_" + the level, after "REWARDAD_" + `what`
// when an ad bought it.
template <typename E> void LogPickups(FireBaseManager* self, const char* what) {
    // Captures the name as a pointer rather than a copy, so the text has to outlive the
    // subscription; the string literals passed from Awake do.
    engine::EventChannel<E>::Subscribe(
        [self, what](const E& e) {
            if (FireBaseManager::Instance.Get() != self) return;
            if (e.paid) self->LogEvent(std::string("REWARDAD_") + what);
            self->LogEvent(std::string(what) + "_" + FireBaseManager::GetLevel(LevelInPlay::level));
        },
        self);
}

} // namespace

void FireBaseManager::Describe(engine::ComponentTypeBuilder<FireBaseManager>&) {}

void FireBaseManager::Awake() {
    ClaimInstance(this);
    // The heroes' deaths, by the level in play: "DIE_007_Spike_Row", "LOSEHEART_007".
    engine::EventChannel<HeroKilledBy>::Subscribe(
        [this](const HeroKilledBy& e) {
            if (!IsInstance(this)) return;
            // Works on a copy because the event is const; a hazard without spaces goes through
            // unchanged.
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
    // The pickups: "MAGNETCOLLECT_007" and "HEARTCOLLECT_007", after "REWARDAD_MAGNETCOLLECT" or
    // "REWARDAD_HEARTCOLLECT" when an ad bought them.
    LogPickups<MagnetCollected>(this, "MAGNETCOLLECT");
    LogPickups<HeartCollected>(this, "HEARTCOLLECT");
}

void FireBaseManager::OnDestroy() {
    ReleaseInstance(this);
}

void FireBaseManager::LogEvent(std::string_view name) {
    engine::Services::Analytics().LogEvent(name);
}

std::string FireBaseManager::GetLevel(int n) {
    // Sixteen bytes hold any 32-bit int, at most 11 characters with the sign plus the terminator.
    // 7 gives "007", 42 gives "042" and 1234 stays "1234".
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
