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
class Transform;
} // namespace engine

namespace game {

class Bullet;
class PlayerController;

// A wall-mounted security camera that levers switch off and on. While powered, a hero who
// walks into its cone (a trigger area on the camera's body) in clear sight is frozen and shot
// at with its bullets; once that hero is back on its feet the camera watches again. Its beam
// shows while it is powered.
class CamWarning : public TriggerableObject, public LeverTarget {
public:
    engine::Ref<engine::Transform> cam;
    // The resting state: on (and sweeping) when nothing holds it.
    bool isActive = true;
    bool canTrigger = true;
    engine::Ref<engine::GameObject> beam;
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
    // The hero being shot; none while the camera watches.
    engine::Ref<PlayerController> target;
    bool isShooting = false;

    // Between shots of one volley.
    static constexpr float kShotGap = 0.15f;
    // How long a volley may take to land before a hero it missed is let go.
    static constexpr float kLandTime = 1;

    static void Describe(engine::ComponentTypeBuilder<CamWarning>& b);

    bool IsActive(bool = false) override { return isActive; }
    bool IsFan() override { return false; }
    bool IsInverted() const override { return isActive; }
    void Start() override;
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
    // Whether the line from the camera to `hero` is clear of `targetMask`.
    bool CanSee(PlayerController& hero) const;
    void Shoot();

private:
    engine::Sequence DoShoot();
    engine::Vector2 EyePosition() const;
};

} // namespace game
