#include "game/hazards/PoliceMan.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/EventChannel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/base/GameEvents.h"
#include "game/fx/EffectManager.h"
#include "game/fx/SoundManager.h"
#include "game/player/OnScreenKeyHandler.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerManager.h"

namespace game {

namespace {
constexpr const char* kWalk = "1_walk";
constexpr const char* kIdle = "1_idle";
constexpr const char* kDetect = "1_detect";
constexpr const char* kTouched = "2_idle";
constexpr int kSawKillEffect = 8;

void ControlsOff() {
    if (auto* keys = OnScreenKeyHandler::Instance.Get()) keys->isActive = false;
}
} // namespace

void PoliceMan::Describe(engine::ComponentTypeBuilder<PoliceMan>& b) {
    ENGINE_FIELDS(b, anim, pushPosTransform, groundCheckTransform, attackSFX, dieSFX, whistleFX,
                  flashLight, pos, delta, speed, active, groundLayer, pushLayer,
                  groundCheckDirection);
    ENGINE_STATE(b, velocity, idleTimer, isMoving, isPushing, isGrounded);
}

void PoliceMan::Start() {
    audioSource = GetComponent<engine::AudioSource>();
    rb2d = GetComponent<engine::Rigidbody2D>();
    idleTimer = kTurnPause;
    velocity.x = 0;
    isMoving = false;
    engine::Transform* light = flashLight.Get();
    engine::Transform* anchor = pos.Get();
    if (light && anchor) offset1 = light->Position() - anchor->Position();
    offset2 = offset1 + engine::Vector3{delta, 0, 0};
    // Standing still, so he faces right whatever scale the level gave him.
    ApplyFacing();
}

void PoliceMan::ApplyFacing() {
    facing.x = FacesLeft() ? -1.0f : 1.0f;
    offset = FacesLeft() ? offset2 : offset1;
    transform->SetLocalScale(facing);
}

void PoliceMan::Update() {
    if (!active) return;
    if (idleTimer > 0)
        idleTimer -= engine::Time::DeltaTime();
    else if (isMoving) {
        FrontProbe();
        // A stop at the wall already ended this step's walk.
        if (isMoving) LedgeProbe();
    } else {
        TurnAround();
        isMoving = true;
    }
    engine::Transform* light = flashLight.Get();
    if (engine::Transform* anchor = pos.Get(); light && anchor)
        light->SetPosition(anchor->Position() + offset);
}

void PoliceMan::FixedUpdate() {
    if (auto* body = rb2d.Get()) body->SetVelocity({velocity.x, body->Velocity().y});
}

void PoliceMan::PlayAnim(const char* name, bool loop) {
    if (auto* skeleton = anim.Get()) skeleton->SetAnimation(name, loop);
}

void PoliceMan::ShowFlashLight(bool show) {
    if (engine::Transform* light = flashLight.Get()) light->gameObject->SetActive(show);
}

void PoliceMan::TurnAround() {
    PlayAnim(kWalk, true);
    ShowFlashLight(true);
    velocity.x = transform->LocalScale().x < 0 ? speed : -speed;
    if (auto* source = audioSource.Get(); source && SoundManager::IsSFXEnabled()) source->Play();
    ApplyFacing();
}

void PoliceMan::Stop() {
    PlayAnim(kIdle, true);
    ShowFlashLight(true);
    if (auto* source = audioSource.Get()) source->Stop();
    velocity.x = 0;
    idleTimer = kTurnPause;
    isMoving = false;
}

bool PoliceMan::WindowOpen() const {
    return engine::Time::Now() - last > kCatchWindow;
}

void PoliceMan::FrontProbe() {
    engine::Transform* probe = pushPosTransform.Get();
    if (!probe) return;
    engine::Collider2D* found =
        engine::Physics2D::OverlapCircle(probe->Position().XY(), kProbeRadius, pushLayer);
    isPushing = found != nullptr;
    if (!found) return;
    engine::GameObject& object = *found->gameObject;
    if (object.CompareTag("Hero") && WindowOpen()) {
        last = engine::Time::Now();
        PlayAnim(kDetect, false);
        auto* hero = object.GetComponentInParent<PlayerController>();
        if (hero && !hero->isDead) {
            // The controls go off at the moment of the catch; he dies a frame later.
            ControlsOff();
            Catch(*hero);
            StandAfterCatch();
        }
        return;
    }
    // Ladders stand in front of walls; he walks past them.
    if (!object.CompareTag("Ladder")) Stop();
}

void PoliceMan::LedgeProbe() {
    engine::Transform* probe = groundCheckTransform.Get();
    if (!probe) return;
    isGrounded = bool(engine::Physics2D::Raycast(probe->Position().XY(), groundCheckDirection.XY(),
                                                 kLedgeProbe, groundLayer));
    if (!isGrounded) Stop();
}

void PoliceMan::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject->CompareTag("Saw")) {
        engine::Vector3 at = transform->Position();
        if (auto* body = rb2d.Get()) at = {body->Position().x, body->Position().y, at.z};
        if (auto* effects = EffectManager::Instance.Get()) effects->Play(kSawKillEffect, at);
        if (auto* sound = SoundManager::Instance.Get()) sound->PlaySFX(dieSFX, 1);
        gameObject->SetActive(false);
        return;
    }
    Touched(*other.gameObject);
}

void PoliceMan::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (engine::GameObject* other = collision.OtherObject()) Touched(*other);
}

void PoliceMan::Touched(engine::GameObject& other) {
    if (!other.CompareTag("Hero") || !WindowOpen()) return;
    last = engine::Time::Now();
    auto* hero = other.GetComponentInParent<PlayerController>();
    if (!hero || hero->isDead) return;
    ControlsOff();
    PlayAnim(kTouched, true);
    ShowFlashLight(false);
    Catch(*hero);
    StandAfterCatch();
}

void PoliceMan::StandAfterCatch() {
    if (auto* source = audioSource.Get()) source->Stop();
    velocity.x = 0;
    idleTimer = kCatchPause;
    isMoving = false;
}

void PoliceMan::Catch(PlayerController& hero) {
    StartSequence(DoAttack(engine::Ref<PlayerController>(&hero)));
}

engine::Sequence PoliceMan::DoAttack(engine::Ref<PlayerController> ref) {
    co_await engine::NextFrame();
    PlayerController* hero = ref.Get();
    if (!hero) co_return;
    if (auto* source = audioSource.Get(); source && SoundManager::IsSFXEnabled())
        source->PlayOneShot(whistleFX);
    hero->Die2(engine::Random::Range(0, 1) == 1 ? "be detected2" : "be detected");
    if (hero->isDead) {
        engine::EventChannel<HeroKilledBy>::Raise({gameObject->name});
        co_return;
    }
    // The kill was ignored (an invincible hero, a level already won): a catch must not leave
    // the controls off for good.
    engine::Log::Debug("GUARD CATCH IGNORED ", hero->gameObject->name, " ", gameObject->name);
    PlayerManager::GiveControlsBack();
}

} // namespace game
