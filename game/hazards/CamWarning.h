#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Vector2.h"
#include "game/mechanisms/LeverTarget.h"
#include "game/mechanisms/TriggerableObject.h"

#include <cstdint>
#include <vector>

namespace engine {
class Collider2D;
class GameObject;
class Light2D;
class SpriteRenderer;
class Transform;
} // namespace engine

namespace game {

class Bullet;
class PlayerController;

// A wall-mounted security camera that levers switch off and on. Its head sweeps between two
// angles, pausing at each. While powered, a hero who walks into its cone (a trigger area that
// turns with the head) in clear sight is frozen and shot at with its bullets while the level's
// light flashes the alarm; once that hero is back on his feet the camera watches again. Its
// beam flickers on and off as it is switched.
class CamWarning : public TriggerableObject, public LeverTarget {
public:
    engine::Ref<engine::Transform> cam;
    // Degrees per second, signed; the sign flips at each limit.
    float speed = 30;
    // The sweep limits, as the head's local angle in degrees; any value is read in [0, 360),
    // and a pair with min above max sweeps through 0.
    float max = 40;
    float min = 340;
    // The head's angle at start.
    float startAngle = 10;
    // The pause at each limit.
    float idleTime = 0.02f;
    // The resting state: on (and sweeping) when nothing holds it.
    bool isActive = true;
    bool canTrigger = true;
    // Shown while powered (the beam sprite and the light cone under it).
    engine::Ref<engine::GameObject> beam;
    engine::Ref<engine::Light2D> lightCam;
    // Faded with the light, so the flicker reads on the beam too.
    engine::Ref<engine::SpriteRenderer> beamSprite;
    // Where the level camera looks, the first time this camera is switched off.
    engine::Ref<engine::Transform> camPos;
    // Where the bullets leave, and the line of sight starts.
    engine::Ref<engine::Transform> camPoint;
    std::vector<engine::Ref<Bullet>> bullets;
    float power = 6;
    // Check the line of sight: a hero behind something on `targetMask` is hidden.
    bool isRay = true;
    uint32_t targetMask = 0;
    // Aimed at the hero's position plus this (the chest, not the feet).
    engine::Vector2 offset{0, 0.6f};
    engine::AudioClipPtr alarmSFX;
    // The buzz of its power going on or off.
    engine::AudioClipPtr switchSFX;
    // The hero being shot; none while the camera watches.
    engine::Ref<PlayerController> target;
    bool isShooting = false;
    bool isIdle = false;
    // The one pan to this camera's switch-off view has been made.
    bool isCalled = false;
    // The fully-on light, read at start.
    float maxIntensity = 1;

    // Between shots of one volley.
    static constexpr float kShotGap = 0.15f;
    // How long a volley may take to land before a hero it missed is let go.
    static constexpr float kLandTime = 1;

    static void Describe(engine::ComponentTypeBuilder<CamWarning>& b);

    // Toggles the resting state first when `isChange`.
    bool IsActive(bool isChange = false) override;
    bool IsFan() override { return false; }
    bool IsInverted() const override { return isActive; }
    void Start() override;
    void Update() override;
    void SwitchOn() override;
    void SwitchOff() override;
    // Levers' calls that come while it shoots are dropped, not queued.
    void OnActivated(engine::GameObject* obj) override;
    void OnReleased(engine::GameObject* obj) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    ColorType LeverColor() const override { return type; }
    void OnLeverPulled(engine::GameObject* lever) override { OnActivated(lever); }
    void OnLeverPushedBack(engine::GameObject* lever) override { OnReleased(lever); }
    bool IsOnAtRest() override { return IsActive(false); }

    // Powered right now.
    bool IsPowered() const { return canTrigger; }
    // Whether local angle `z` (degrees) has reached a sweep limit.
    bool AtLimit(float z) const;
    // The head's local angle in [0, 360).
    float HeadAngle() const;
    // Whether the line from the camera to `hero` is clear of `targetMask`.
    bool CanSee(PlayerController& hero) const;
    void Shoot();

    // The beam's brightness now (0 to maxIntensity).
    float Intensity() const;

    // 12 frames of flicker: 0.5 + 0.5 sin(phase), the phase stepping by a quarter turn.
    static constexpr int kFlickerFrames = 12;
    // After the first switch-off pan, before the flicker.
    static constexpr float kPanWait = 0.5f;

private:
    engine::Sequence DoShoot();
    engine::Sequence DoActive();
    engine::Sequence DoRelease();
    // Stops what runs (a pause at a limit included) before a switch.
    void StopForSwitch();
    void SetIntensity(float value);
    bool AnyBulletFlying() const;

    float idleLeft = 0;
    engine::SequenceHandle switchSequence;
    engine::SequenceHandle shootSequence;
    engine::Vector2 EyePosition() const;
};

} // namespace game
