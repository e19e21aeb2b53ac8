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
class Collider2D;
class Rigidbody2D;
class SkeletonAnimation;
class Transform;
} // namespace engine

namespace game {

class PlayerController;

// A guard with a flashlight who paces a floor: he walks until a wall, a crate or a ledge is in
// front of him, stands a second and walks back. A hero he bumps into, or who touches him, is
// caught and dies "detected"; for 1.1 s after a catch he catches nobody.
class PoliceMan : public engine::Component {
public:
    engine::Ref<engine::SkeletonAnimation> anim;
    // The wall and hero probe, in front of him.
    engine::Ref<engine::Transform> pushPosTransform;
    // Where the ledge probe starts.
    engine::Ref<engine::Transform> groundCheckTransform;
    engine::AudioClipPtr attackSFX;
    engine::AudioClipPtr dieSFX;
    engine::AudioClipPtr whistleFX;
    engine::Ref<engine::Transform> flashLight;
    // The point the flashlight follows, and its extra x offset when he faces left.
    engine::Ref<engine::Transform> pos;
    float delta = 0;
    float speed = 1;
    bool active = true;
    uint32_t groundLayer = 0;
    uint32_t pushLayer = 0;
    engine::Vector3 groundCheckDirection{0, -1, 0};

    engine::Vector2 velocity;
    float idleTimer = 1;
    bool isMoving = false;
    bool isPushing = false;
    bool isGrounded = false;
    // Game time of the last catch; none yet, whenever the game clock started.
    double last = -1e9;
    engine::Vector3 facing{1, 1, 1};

    static constexpr float kCatchWindow = 1.1f;
    static constexpr float kProbeRadius = 0.1f;
    static constexpr float kLedgeProbe = 0.5f;
    static constexpr float kTurnPause = 1;
    static constexpr float kCatchPause = 3;

    static void Describe(engine::ComponentTypeBuilder<PoliceMan>& b);

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    void TurnAround();
    void Stop();
    bool FacesLeft() const { return velocity.x < 0; }

private:
    void ApplyFacing();
    void FrontProbe();
    void LedgeProbe();
    void Touched(engine::GameObject& other);
    bool WindowOpen() const;
    void Catch(PlayerController& hero);
    void StandAfterCatch();
    void PlayAnim(const char* name, bool loop);
    void ShowFlashLight(bool show);
    engine::Sequence DoAttack(engine::Ref<PlayerController> hero);

    engine::Ref<engine::Rigidbody2D> rb2d;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Vector3 offset1, offset2, offset;
};

} // namespace game
