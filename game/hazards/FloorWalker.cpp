/*
 * Drives a pacing creature as a small state machine on idleTimer and isMoving: Update counts the
 * pause down, spends one frame turning, then probes ahead and below while walking until a stop
 * begins the next pause. The walking code only sets velocity.x, which FixedUpdate hands to the
 * body. Catches arrive by two routes, the front probe and collisions, which share the time stamp
 * in last. Subclasses supply the pace, the animations and the catch itself through the virtual
 * hooks.
 */
#include "game/hazards/FloorWalker.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/fx/SoundManager.h"
#include "game/player/OnScreenKeyHandler.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerManager.h"

namespace game {

void FloorWalker::Describe(engine::ComponentTypeBuilder<FloorWalker>& b) {
    ENGINE_FIELDS(b, anim, pushPosTransform, groundCheckTransform, attackSFX, dieSFX, active,
                  groundLayer, pushLayer, groundCheckDirection);
    ENGINE_STATE(b, velocity, idleTimer, isMoving, isPushing, isGrounded, last, facing);
}

void FloorWalker::Start() {
    audioSource = gameObject->GetComponent<engine::AudioSource>();
    rb2d = gameObject->GetComponent<engine::Rigidbody2D>();
    velocity.x = 0;
    // The first act after this pause is a turn, so the creature first walks opposite to the way
    // its scale faces.
    idleTimer = 1;
    isMoving = false;
}

void FloorWalker::Update() {
    if (!active) return;
    if (idleTimer > 0) {
        idleTimer -= engine::Time::DeltaTime();
        return;
    }
    if (!isMoving) {
        TurnAround();
        isMoving = true;
        // The turn takes this frame to itself; the probes are read from the next one on, already
        // on the turned side.
        return;
    }
    WhileWalking();
    FrontProbe();
    // The front probe may just have stopped the creature or begun a catch. A ledge stop on top of
    // that would overwrite the catch's pause and animation.
    if (isMoving) LedgeProbe();
}

void FloorWalker::FixedUpdate() {
    // Only x is commanded; the body's own vertical velocity is passed back, so falling goes on
    // undisturbed.
    if (rb2d) rb2d->SetVelocity({velocity.x, rb2d->Velocity().y});
}

engine::Vector2 FloorWalker::GetPos() const {
    return rb2d ? rb2d->Position() : transform->Position().XY();
}

void FloorWalker::PlayLoop(const char* name) {
    if (auto* a = anim.Get()) a->SetAnimation(name, true);
}

void FloorWalker::TurnAround() {
    PlayLoop(WalkAnimation());
    float pace = TurnPace();
    // Away from the way it faces; the facing follows even at a zero pace.
    float way = transform->LocalScale().x < 0 ? 1.f : -1.f;
    // A creature with scale x 1 gets way -1, so a pace of 2 becomes a velocity of -2.
    velocity.x = pace * way;
    if (audioSource && SoundManager::IsSFXEnabled()) audioSource->Play();
    facing.x = way;
    ApplyFacing();
    PaceChanged();
}

void FloorWalker::Stop() {
    PlayLoop(IdleAnimation());
    // Stopped whatever the setting: the step loop may have started before the sound went off.
    if (audioSource) audioSource->Stop();
    velocity.x = 0;
    idleTimer = StopPause();
    isMoving = false;
    PaceChanged();
}

// Unlike Stop, this leaves the animation and the sound alone and does not call PaceChanged, so
// whatever the catch is playing goes on.
void FloorWalker::StandStill(float seconds) {
    velocity.x = 0;
    idleTimer = seconds;
    isMoving = false;
}

void FloorWalker::UpdateFacing() {
    // A zero velocity counts as facing right, so calling this while standing can turn a creature
    // that faced left.
    facing.x = velocity.x < 0 ? -1.f : 1.f;
    ApplyFacing();
}

void FloorWalker::ApplyFacing() {
    // The whole scale is replaced, so facing's y and z must hold the creature's real size.
    transform->SetLocalScale(facing);
}

void FloorWalker::FrontProbe() {
    engine::Transform* probe = pushPosTransform.Get();
    if (!probe) return;
    engine::Collider2D* hit =
        engine::Physics2D::OverlapCircle(probe->Position().XY(), kProbeRadius, pushLayer);
    isPushing = hit != nullptr;
    if (!hit) return;
    engine::GameObject* other = hit->gameObject;
    if (other->CompareTag("Hero") && engine::Time::Now() - last > kCatchWindow) {
        if (auto* hero = other->GetComponentInParent<PlayerController>()) {
            // Stamped before the hook runs, so a collision during the catch already falls inside
            // the window.
            last = engine::Time::Now();
            BumpCatch(*hero);
            // Leaves without calling Stop: halting the walk is up to BumpCatch.
            return;
        }
    }
    if (WalksPastLadders() && other->CompareTag("Ladder")) return;
    Stop();
}

void FloorWalker::LedgeProbe() {
    engine::Transform* probe = groundCheckTransform.Get();
    if (!probe) return;
    engine::Vector2 dir = groundCheckDirection.XY();
    // A zero direction cannot be normalized; the ledge test is then skipped and isGrounded keeps
    // its last value.
    if (dir.Length() <= 0) return;
    isGrounded = static_cast<bool>(engine::Physics2D::Raycast(
        probe->Position().XY(), dir.Normalized(), kLedgeProbe, groundLayer, LedgeSeesTriggers()));
    if (!isGrounded) Stop();
}

void FloorWalker::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (engine::GameObject* other = collision.OtherObject()) Touched(*other);
}

void FloorWalker::Touched(engine::GameObject& other) {
    if (!other.CompareTag("Hero") || engine::Time::Now() - last <= kCatchWindow) return;
    auto* hero = other.GetComponentInParent<PlayerController>();
    if (!hero) return;
    // Touching a dead hero restarts the window too; only the catch hook is held back.
    last = engine::Time::Now();
    if (!hero->isDead) TouchCatch(*hero);
}

void FloorWalker::ControlsOff() {
    if (auto* keys = OnScreenKeyHandler::Instance.Get()) keys->isActive = false;
}

void FloorWalker::Kill(PlayerController& hero, bool die2, const char* ani, bool controlsTaken) {
    if (hero.isDead) return;
    if (die2)
        hero.Die2(ani);
    else
        hero.Die(ani);
    // The death calls can be ignored, so the flag is read again, and only a real death is logged.
    if (hero.isDead) {
        hero.LogHazardDeath(*gameObject);
        return;
    }
    // An invincible hero, or a level already over: the catch must not keep the controls.
    if (controlsTaken) PlayerManager::GiveControlsBack();
}

} // namespace game
