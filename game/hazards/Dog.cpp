/*
 * Gives a floor walker two paces and a bite. The slow pace gives way to the fast one in mid-walk
 * once the timer runs out, while the fast one lasts until the next TurnPace call after that. Both
 * catch handlers turn the dog, then share Bite, which stops it and starts the delayed kill.
 */
#include "game/hazards/Dog.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/fx/SoundManager.h"
#include "game/player/PlayerController.h"

namespace game {

void Dog::Describe(engine::ComponentTypeBuilder<Dog>& b) {
    b.Inherit<FloorWalker>();
    ENGINE_FIELDS(b, whistleFX, minSpeed, maxSpeed, timerChangeSpeed);
    ENGINE_STATE(b, timerSpeed, speed);
}

void Dog::Start() {
    FloorWalker::Start();
    // Paces are only ever switched, never divided: a zero pace from content just stands.
    if (minSpeed <= 0 || maxSpeed <= 0)
        engine::Log::Warning("Dog ", gameObject->name, ": minSpeed ", minSpeed, " and maxSpeed ",
                             maxSpeed, " should both be above 0; a zero pace stands still");
    speed = minSpeed;
    UpdateFacing();
}

float Dog::TurnPace() {
    if (timerSpeed > timerChangeSpeed) {
        timerSpeed = 0;
        // The exact comparison works because `speed` is only ever assigned from these two fields.
        speed = speed == minSpeed ? maxSpeed : minSpeed;
    }
    return speed;
}

void Dog::WhileWalking() {
    timerSpeed += engine::Time::DeltaTime();
    // While fast, the timer is not reset here but keeps growing, so the next TurnPace call can see
    // that the time is up and slow the dog down.
    if (timerSpeed > timerChangeSpeed && speed == minSpeed) {
        timerSpeed = 0;
        speed = maxSpeed;
        // The same way, faster (the facing holds the way even when walking at a zero pace).
        velocity.x = maxSpeed * facing.x;
        if (rb2d) rb2d->SetVelocity({velocity.x, rb2d->Velocity().y});
    }
}

void Dog::FaceHero(PlayerController& hero) {
    if (velocity.x == 0) {
        facing.x = -facing.x;
        ApplyFacing();
        return;
    }
    float heroX = hero.GetPos().x;
    float x = GetPos().x;
    // Turns only when walking away from the hero; at an equal x the dog keeps its way. The body's
    // vertical speed is passed through unchanged.
    if ((velocity.x < 0 && heroX > x) || (velocity.x > 0 && heroX < x)) {
        velocity.x = -velocity.x;
        if (rb2d) rb2d->SetVelocity({velocity.x, rb2d->Velocity().y});
        UpdateFacing();
    }
}

void Dog::BumpCatch(PlayerController& hero) {
    FaceHero(hero);
    PlayLoop("bite2");
    if (hero.isDead) return;
    // Passes no animation, so the one started above keeps playing. For a hero already dead, that
    // animation is all that happens.
    Bite(hero, nullptr);
}

void Dog::TouchCatch(PlayerController& hero) {
    FaceHero(hero);
    Bite(hero, "bite");
}

void Dog::Bite(PlayerController& hero, const char* animation) {
    ControlsOff();
    if (animation) PlayLoop(animation);
    StartSequence(DoAttack(&hero));
    StandStill(kCatchPause);
}

engine::Sequence Dog::DoAttack(engine::Ref<PlayerController> hero) {
    co_await engine::NextFrame();
    if (audioSource && SoundManager::IsSFXEnabled()) audioSource->PlayOneShot(attackSFX);
    // The hero is looked up again because he may be gone after the frame's wait.
    if (PlayerController* h = hero.Get()) Kill(*h, true, "die", true);
}

} // namespace game
