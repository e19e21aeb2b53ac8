#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"

namespace engine {
class Light2D;
}

namespace game {

// The level's global light, on the manager's own object. When a security camera raises its
// alarm (CameraAlarmRaised) the light flashes between `c1` and `c2` until the camera ends it
// (CameraAlarmEnded) or StopCamWarning is called, which
// puts it back to white at the brightness it had before the alarm, or until the level in play
// restarts or closes.
class GlobalLightManager : public engine::Component,
                           public engine::FirstWinsSingleton<GlobalLightManager> {
public:
    engine::Color c1 = engine::Color(1, 0.15f, 0.15f);
    engine::Color c2 = engine::Color(1, 0.55f, 0.1f);
    engine::Ref<engine::Light2D> globalLight;
    float intensityStart = 0;
    float intensityEnd = 1.5f;
    bool isWarning = false;

    // Seconds each colour of the alarm shows.
    static constexpr float kFlashSeconds = 0.15f;

    static void Describe(engine::ComponentTypeBuilder<GlobalLightManager>& b);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Starts the alarm flashing; a second call while it runs changes nothing.
    void CamWarning();
    // Ends the alarm: white light at the brightness noted when it began.
    void StopCamWarning();
    void SetLightGlobal(float value);
    // The light's intensity now (0 without a light).
    float LightGlobal() const;

private:
    engine::Sequence DoCamWarning();
    void TakeLight();
};

} // namespace game
