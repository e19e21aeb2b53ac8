#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Vector3.h"
#include "game/hazards/FloorWalker.h"

namespace engine {
class Collider2D;
class Transform;
} // namespace engine

namespace game {

// A guard with a flashlight who paces a floor: he walks until a wall, a crate or a ledge is in
// front of him, stands a second and walks back. A hero he bumps into, or who touches him, is
// caught and dies "detected"; for 1.1 s after a catch he catches nobody. A saw cuts him down.
class PoliceMan : public FloorWalker {
public:
    engine::AudioClipPtr whistleFX;
    engine::Ref<engine::Transform> flashLight;
    // The point the flashlight follows, and its extra x offset when he faces left.
    engine::Ref<engine::Transform> pos;
    float delta = 0;
    float speed = 1;

    static constexpr float kTurnPause = 1;
    static constexpr float kCatchPause = 3;

    static void Describe(engine::ComponentTypeBuilder<PoliceMan>& b);

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    float TurnPace() override { return speed; }
    const char* WalkAnimation() const override { return "1_walk"; }
    const char* IdleAnimation() const override { return "1_idle"; }
    float StopPause() const override { return kTurnPause; }
    bool WalksPastLadders() const override { return true; }
    bool LedgeSeesTriggers() const override { return true; }
    void PaceChanged() override { ShowFlashLight(true); }
    void BumpCatch(PlayerController& hero) override;
    void TouchCatch(PlayerController& hero) override;

private:
    void Catch(PlayerController& hero);
    void ShowFlashLight(bool show);
    engine::Sequence DoAttack(engine::Ref<PlayerController> hero);

    // The flashlight's offset from its anchor facing right, and facing left.
    engine::Vector3 offset1, offset2;
};

} // namespace game
