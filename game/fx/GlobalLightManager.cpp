/*
 * Owns the level's global 2D light and flashes it between two colours while a camera alarm lasts.
 * The alarm's events lead to CamWarning and StopCamWarning, and a level restart or close also ends
 * a running alarm. isWarning ties them together: it blocks a second start and keeps the
 * DoCamWarning loop going. intensityStart holds the brightness to return to, and SetLightGlobal
 * updates it during an alarm.
 */
#include "game/fx/GlobalLightManager.h"

#include "engine/core/EventChannel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Sequence.h"
#include "engine/render/Light2D.h"
#include "game/base/GameEvents.h"

#include <cmath>

namespace game {

void GlobalLightManager::Describe(engine::ComponentTypeBuilder<GlobalLightManager>& b) {
    ENGINE_FIELDS(b, c1, c2, intensityEnd);
    ENGINE_STATE(b, globalLight, intensityStart, isWarning);
    ENGINE_METHODS(b, CamWarning, StopCamWarning);
}

void GlobalLightManager::Awake() {
    ClaimInstance(this);
    TakeLight();
    engine::EventChannel<CameraAlarmRaised>::Subscribe(
        [this](const CameraAlarmRaised&) {
            // A second manager that did not win the claim subscribes too, but must leave the alarm
            // to the instance.
            if (IsInstance(this)) CamWarning();
        },
        this);
    engine::EventChannel<CameraAlarmEnded>::Subscribe(
        [this](const CameraAlarmEnded&) {
            if (IsInstance(this) && isWarning) StopCamWarning();
        },
        this);
    // The level's camera goes with the level: a flash must not outlive the attempt it began in.
    engine::EventChannel<LevelRestartAsked>::Subscribe(
        [this](const LevelRestartAsked&) {
            if (isWarning) StopCamWarning();
        },
        this);
    engine::EventChannel<LevelCloseAsked>::Subscribe(
        [this](const LevelCloseAsked&) {
            if (isWarning) StopCamWarning();
        },
        this);
}

void GlobalLightManager::Start() {
    // A second try for a light that Awake did not find; once one is held, this does nothing.
    TakeLight();
}

void GlobalLightManager::OnDestroy() {
    ReleaseInstance(this);
}

void GlobalLightManager::TakeLight() {
    if (globalLight) return;
    globalLight = GetComponent<engine::Light2D>();
    if (!globalLight)
        engine::Log::Warning("GlobalLightManager ", gameObject->name,
                             ": no 2D light on its object; the alarm cannot flash");
}

void GlobalLightManager::CamWarning() {
    // A second alarm would note the first one's flashing brightness as the one to restore.
    if (isWarning) return;
    // Set before the sequence starts, because the loop in DoCamWarning runs only while it is true.
    isWarning = true;
    StartSequence(DoCamWarning());
}

void GlobalLightManager::StopCamWarning() {
    isWarning = false;
    // This can cut the flash off in the middle of a wait, before it resets the light itself, so
    // colour and brightness are put back here.
    StopAllSequences();
    if (engine::Light2D* light = globalLight.Get()) {
        light->color = engine::Color::White();
        if (intensityStart > 0) light->intensity = intensityStart;
    }
}

void GlobalLightManager::SetLightGlobal(float value) {
    // Infinity and NaN are refused before they can reach the light or the brightness kept for
    // restoring.
    if (!std::isfinite(value)) {
        engine::Log::Warning("GlobalLightManager: light value ", value, " is not a number; kept");
        return;
    }
    if (engine::Light2D* light = globalLight.Get()) light->intensity = value;
    // Set during an alarm, the value is what the alarm's end restores.
    if (isWarning) intensityStart = value;
}

float GlobalLightManager::LightGlobal() const {
    const engine::Light2D* light = globalLight.Get();
    return light ? light->intensity : 0;
}

engine::Sequence GlobalLightManager::DoCamWarning() {
    // Noted before the first flash changes the light; later it could pick up intensityEnd instead.
    intensityStart = LightGlobal();
    while (isWarning) {
        engine::Light2D* light = globalLight.Get();
        if (!light) break;
        light->color = c1;
        // Read anew in each round, so a value given to SetLightGlobal during the alarm becomes the
        // brightness of the c1 half.
        light->intensity = intensityStart;
        co_await engine::WaitSeconds(kFlashSeconds);
        // The alarm may have ended or the light gone during the wait, so both are checked again
        // before the c2 half.
        if (!isWarning || !(light = globalLight.Get())) break;
        light->color = c2;
        light->intensity = intensityEnd;
        co_await engine::WaitSeconds(kFlashSeconds);
    }
    if (engine::Light2D* light = globalLight.Get()) light->color = engine::Color::White();
}

} // namespace game
