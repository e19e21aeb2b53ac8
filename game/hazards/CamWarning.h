#pragma once

#include "engine/core/Ref.h"
#include "game/mechanisms/LeverTarget.h"
#include "game/mechanisms/TriggerableObject.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace game {

// A wall-mounted security camera that levers switch off and on. Here only its switching: the
// camera's beam shows while it is powered.
class CamWarning : public TriggerableObject, public LeverTarget {
public:
    engine::Ref<engine::Transform> cam;
    // The resting state: on (and sweeping) when nothing holds it.
    bool isActive = true;
    bool canTrigger = true;
    engine::Ref<engine::GameObject> beam;

    static void Describe(engine::ComponentTypeBuilder<CamWarning>& b);

    bool IsActive(bool = false) override { return isActive; }
    bool IsFan() override { return false; }
    bool IsInverted() const override { return isActive; }
    void Start() override;
    void SwitchOn() override;
    void SwitchOff() override;

    ColorType LeverColor() const override { return type; }
    void OnLeverPulled(engine::GameObject* lever) override { OnActivated(lever); }
    void OnLeverPushedBack(engine::GameObject* lever) override { OnReleased(lever); }
    bool IsOnAtRest() override { return IsActive(false); }

    // Powered right now.
    bool IsPowered() const { return canTrigger; }
};

} // namespace game
