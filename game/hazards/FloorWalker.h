#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <cstdint>

namespace engine {
class AudioSource;
class Rigidbody2D;
class SkeletonAnimation;
class Transform;
} // namespace engine

namespace game {

class PlayerController;

// A creature that paces the floor between walls and ledges: it stands a moment, turns, walks
// until its front probe meets something or its ledge probe finds no floor, and stops again. A
// hero in front of it, or touching it, is caught and killed; the 1.1 s window after a catch
// keeps it from catching twice, and a hero met inside the window just stops it. Dog, Scorpion
// and the guard differ in pace, animations and the catch itself.
class FloorWalker : public engine::Component {
public:
    engine::Ref<engine::SkeletonAnimation> anim;
    // The origins of the front probe and the ledge probe (children that turn with the facing).
    engine::Ref<engine::Transform> pushPosTransform;
    engine::Ref<engine::Transform> groundCheckTransform;
    engine::AudioClipPtr attackSFX;
    engine::AudioClipPtr dieSFX;
    bool active = true;
    uint32_t groundLayer = 0;
    uint32_t pushLayer = 0;
    engine::Vector3 groundCheckDirection{0, -1, 0};

    // x is the commanded horizontal velocity.
    engine::Vector2 velocity{0, 0};
    float idleTimer = 1;
    bool isMoving = false;
    bool isPushing = false;
    bool isGrounded = false;
    // The game time of the last catch; the first catch of a level always counts.
    double last = -1e9;
    engine::Vector3 facing{1, 1, 1};

    // No second catch within this many seconds of the last.
    static constexpr float kCatchWindow = 1.1f;
    static constexpr float kProbeRadius = 0.1f;
    static constexpr float kLedgeProbe = 0.5f;

    static void Describe(engine::ComponentTypeBuilder<FloorWalker>& b);

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    engine::Vector2 GetPos() const;

protected:
    // The pace of the next turn's walk.
    virtual float TurnPace() = 0;
    virtual const char* WalkAnimation() const = 0;
    virtual const char* IdleAnimation() const { return "idle"; }
    virtual float StopPause() const = 0;
    virtual bool WalksPastLadders() const = 0;
    // Whether the ledge probe stands on trigger colliders of the ground layer too.
    virtual bool LedgeSeesTriggers() const { return false; }
    // Called when it sets off on a turn and when it stops.
    virtual void PaceChanged() {}
    // Called every frame it walks, before the probes.
    virtual void WhileWalking() {}
    // The front probe met a hero outside the window.
    virtual void BumpCatch(PlayerController& hero) = 0;
    // A hero touched it outside the window.
    virtual void TouchCatch(PlayerController& hero) = 0;

    void TurnAround();
    void Stop();
    // Stands still for `seconds` after a catch.
    void StandStill(float seconds);
    // A hero touched it: caught unless inside the window or already dead.
    void Touched(engine::GameObject& other);
    void PlayLoop(const char* name);
    // Faces left exactly when walking left.
    void UpdateFacing();
    void ApplyFacing();
    // The catch's kill: `hero` dies unless his death is ignored, in which case the controls the
    // catch took are given back. Analytics hears of the kill by this creature's name.
    void Kill(PlayerController& hero, bool die2, const char* ani, bool controlsTaken);
    static void ControlsOff();

    engine::Rigidbody2D* rb2d = nullptr;
    engine::AudioSource* audioSource = nullptr;

private:
    void FrontProbe();
    void LedgeProbe();
};

} // namespace game
