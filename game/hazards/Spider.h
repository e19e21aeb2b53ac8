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
class LineRenderer;
class Rigidbody2D;
class SkeletonAnimation;
class Transform;
} // namespace engine

namespace game {

class PlayerController;

// A spider on a thread: it climbs to the ceiling, pauses, drops to the floor, pauses, and so
// on, and bites a hero that touches it. The thread runs from a marker left at the anchor on
// the ceiling down to the body.
class Spider : public engine::Component {
public:
    engine::Ref<engine::SkeletonAnimation> anim;
    engine::Ref<engine::Rigidbody2D> rb2d;
    // Where every ray starts.
    engine::Ref<engine::Transform> groundCheckTransform;
    // The thread's anchor marker; it stays on the ceiling while the spider moves.
    engine::Ref<engine::Transform> webTransform;
    engine::Ref<engine::LineRenderer> line;
    float groundRange = 0.5f;
    // The crawling loop.
    engine::Ref<engine::AudioSource> audio;
    engine::AudioClipPtr attackSFX;
    engine::Vector2 velocity;
    float idleTimer = 1;
    bool isMoving = false;
    bool active = true;
    // The floor and the ceiling.
    uint32_t groundLayer = 0;
    uint32_t pushLayer = 0;
    // True when the next move is up.
    bool isGrounded = true;
    engine::Vector3 groundCheckDirection{0, -1, 0};
    engine::Vector3 ceilingCheckDirection{0, 1, 0};

    static constexpr float kClimbSpeed = 2.5f;
    static constexpr float kDropSpeed = 4.5f;
    static constexpr float kAnchorRange = 8;
    static constexpr float kCeilingRange = 0.5f;
    static constexpr float kPause = 1;
    static constexpr float kPauseAfterBite = 2;
    static constexpr float kBiteDelay = 0.2f;
    // Contacts this close to the body's x are from above or below.
    static constexpr float kSideMargin = 0.1f;

    static void Describe(engine::ComponentTypeBuilder<Spider>& b);

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    engine::Vector2 GetPos() const;
    // Where the thread is tied.
    engine::Vector2 Anchor() const { return anchor; }
    void Stop();

    // The hit point of the ray, or its far end when it hits nothing.
    static engine::Vector2 RayEnd(engine::Vector2 origin, engine::Vector2 direction, float length,
                                  uint32_t mask, bool* hit = nullptr);

private:
    engine::Sequence DoAttack(engine::Ref<PlayerController> hero);
    engine::Vector2 RayOrigin() const;
    bool Probe(engine::Vector3 direction, float length) const;
    void PlayAnim(const char* name, bool loop);

    engine::Vector2 anchor;
};

} // namespace game
