/*
 * Runs a spider up and down a thread. Update decides: it counts down the pause, starts a leg up or
 * down, and ends it when a ray finds the ceiling or the ground. FixedUpdate carries this out,
 * passing `velocity` to the body and drawing the thread's lower end at the spider. A collision
 * ends the leg early, and one with a living hero also starts a bite whose kill follows after a
 * delay.
 */
#include "game/hazards/Spider.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "game/fx/SoundManager.h"
#include "game/hazards/BeamRay.h"
#include "game/player/HeroAnimations.h"
#include "game/player/PlayerController.h"

namespace game {

void Spider::Describe(engine::ComponentTypeBuilder<Spider>& b) {
    ENGINE_FIELDS(b, anim, rb2d, groundCheckTransform, webTransform, line, groundRange, audio,
                  attackSFX, active, groundLayer, pushLayer, isGrounded, groundCheckDirection,
                  ceilingCheckDirection);
    ENGINE_STATE(b, velocity, idleTimer, isMoving);
}

engine::Vector2 Spider::RayEnd(engine::Vector2 origin, engine::Vector2 direction, float length,
                               uint32_t mask, bool* hit) {
    // `hit` may be null when the caller needs only the end point, so it is written only if given.
    engine::RaycastHit2D found = engine::Physics2D::Raycast(origin, direction, length, mask, false);
    if (hit) *hit = bool(found);
    return BeamEnd(found, origin, direction, length);
}

engine::Vector2 Spider::RayOrigin() const {
    engine::Transform* from = groundCheckTransform.Get();
    return (from ? from : transform)->Position().XY();
}

engine::Vector2 Spider::GetPos() const {
    engine::Rigidbody2D* body = rb2d.Get();
    return body ? body->Position() : transform->Position().XY();
}

void Spider::Start() {
    if (!rb2d) rb2d = GetComponent<engine::Rigidbody2D>();
    idleTimer = kPause;
    isMoving = false;
    bool hit = false;
    // Found once: the thread's upper end stays at this point however the spider moves.
    anchor = RayEnd(RayOrigin(), ceilingCheckDirection.XY(), kAnchorRange, groundLayer, &hit);
    // A spider with no ceiling in reach still hangs from somewhere sensible.
    if (!hit)
        engine::Log::Warning("Spider ", gameObject->name, ": no ceiling within ", kAnchorRange,
                             " units, the thread ends at the ray's reach");
    if (engine::Transform* web = webTransform.Get()) {
        web->SetPosition(engine::Vector3(anchor.x, anchor.y, web->Position().z));
        // Moved from under the spider to the spider's own parent, so that the web stays at the
        // ceiling instead of travelling along. The true keeps the world position just set.
        web->SetParent(transform->Parent(), true);
    }
    if (engine::LineRenderer* thread = line.Get()) {
        thread->SetPositionCount(2);
        thread->SetPosition(0, engine::Vector3(anchor.x, anchor.y, 0));
        engine::Vector2 at = GetPos();
        thread->SetPosition(1, engine::Vector3(at.x, at.y, 0));
    }
}

void Spider::PlayAnim(const char* name, bool loop) {
    if (auto* a = anim.Get()) a->SetAnimation(name, loop);
}

bool Spider::Probe(engine::Vector3 direction, float length) const {
    return bool(
        engine::Physics2D::Raycast(RayOrigin(), direction.XY(), length, groundLayer, false));
}

void Spider::Update() {
    if (!active) return;
    if (idleTimer > 0) {
        idleTimer -= engine::Time::DeltaTime();
        return;
    }
    // Runs once per leg: Stop clears `isMoving`, and the next update after the pause comes back
    // here.
    if (!isMoving) {
        isMoving = true;
        if (auto* a = audio.Get(); a && SoundManager::IsSFXEnabled()) a->Play();
        if (isGrounded) {
            PlayAnim("up", true);
            velocity.y = kClimbSpeed;
        } else {
            PlayAnim("down", true);
            velocity.y = -kDropSpeed;
        }
    }
    // `isGrounded` changes only on arrival, so during a leg it names the end the spider left: true
    // while it climbs and looks for the ceiling, false while it drops and looks for the ground.
    if (isGrounded) {
        if (Probe(ceilingCheckDirection, kCeilingRange)) {
            isGrounded = false;
            Stop();
        }
    } else if (Probe(groundCheckDirection, groundRange)) {
        isGrounded = true;
        Stop();
    }
}

// Leaves `isGrounded` alone. The probes in Update flip it before they call this, so the next leg
// is reversed; after a bump into something else it is unchanged, and the spider tries the same way
// again after the pause.
void Spider::Stop() {
    PlayAnim("idle", true);
    isMoving = false;
    velocity.y = 0;
    idleTimer = kPause;
    if (auto* a = audio.Get(); a && SoundManager::IsSFXEnabled()) a->Stop();
}

void Spider::FixedUpdate() {
    engine::Vector2 at = GetPos();
    // Only the lower point is moved; it exists because Start gave the line two points.
    if (engine::LineRenderer* thread = line.Get())
        thread->SetPosition(1, engine::Vector3(at.x, at.y, 0));
    // Set at each physics step, so during a pause the zero from Stop keeps the body from picking
    // up vertical speed of its own.
    if (engine::Rigidbody2D* body = rb2d.Get()) body->SetVelocity(velocity);
}

void Spider::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.OtherObject();
    if (!other || !other->CompareTag("Hero")) {
        Stop();
        return;
    }
    auto* hero = other->GetComponentInParent<PlayerController>();
    // A dead hero neither stops the spider nor gets bitten.
    if (!hero || hero->isDead) return;
    StartSequence(DoAttack(engine::Ref<PlayerController>(hero)));
    const char* bite = "attack";
    if (collision.ContactCount() > 0) {
        // The first contact decides the side. Within the margin the spider bites straight and
        // keeps its facing; beyond it, the x scale is set to -1 for a hero on the left or 1 for
        // one on the right, while y and z are kept.
        float x = collision.GetContact(0).point.x;
        float body = GetPos().x;
        engine::Vector3 scale = transform->LocalScale();
        if (x < body - kSideMargin) {
            bite = "attack_side";
            transform->SetLocalScale({-1, scale.y, scale.z});
        } else if (x > body + kSideMargin) {
            bite = "attack_side";
            transform->SetLocalScale({1, scale.y, scale.z});
        }
    }
    if (auto* a = anim.Get()) {
        a->SetAnimation(bite, true);
        a->AddAnimation("idle", true, 0.267f);
    }
    // Whichever way it was going, the spider climbs after a bite: with this true and `isMoving`
    // false, Update starts a leg upwards once the longer pause is over.
    isGrounded = true;
    isMoving = false;
    velocity.y = 0;
    idleTimer = kPauseAfterBite;
}

engine::Sequence Spider::DoAttack(engine::Ref<PlayerController> target) {
    co_await engine::WaitSeconds(kBiteDelay);
    if (auto* a = audio.Get(); a && SoundManager::IsSFXEnabled()) a->PlayOneShot(attackSFX);
    PlayerController* hero = target.Get();
    // Tested again because the hero may have died, or become exempt from deaths, during the delay.
    if (!hero || hero->isDead || hero->DeathsIgnored()) co_return;
    hero->Die(HeroAnimations::kDieSpider);
    // Logged only if Die really left him dead.
    if (hero->isDead) hero->LogHazardDeath(*gameObject);
}

} // namespace game
