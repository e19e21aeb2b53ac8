/*
 * Cycles a beam through chained sequences while Update traces it on every frame that isActive is
 * set. After the delay, TurnOn starts DoTurnOn, which starts DoTurnOff, which calls TurnOn again.
 * Trace ends the beam at its first hit and, on a hero, stores him in target and starts DoAttack. A
 * held target blocks further attacks until the on phase lets it go, and isIgnore later switches
 * the ray to other layers while he is held.
 */
#include "game/hazards/Laser.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/fx/SoundManager.h"
#include "game/hazards/BeamRay.h"
#include "game/player/HeroAnimations.h"
#include "game/player/PlayerController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game {

namespace {

float SanePause(float seconds, const char* name, const engine::GameObject& owner) {
    // NaN and infinity fail the first test and negatives the second: 1.5 is kept, while -2 becomes
    // 0.
    if (std::isfinite(seconds) && seconds >= 0) return seconds;
    engine::Log::Warning("Laser ", owner.name, ": ", name, " ", seconds,
                         " is not a pause; 0 is used");
    return 0;
}

} // namespace

void Laser::Describe(engine::ComponentTypeBuilder<Laser>& b) {
    ENGINE_FIELDS(b, mask, ignoreHero, hero, direction, timeON, timeOFF, timeDelay, line, laserON,
                  startPoint, laserPoint, onSFX);
    ENGINE_STATE(b, isActive, isIgnore);
}

void Laser::Start() {
    timeON = SanePause(timeON, "timeON", *gameObject);
    timeOFF = SanePause(timeOFF, "timeOFF", *gameObject);
    timeDelay = SanePause(timeDelay, "timeDelay", *gameObject);
    isIgnore = false;
    isActive = false;
    target.Reset();
    housing = GetComponentInChildren<engine::SpriteRenderer>();
    if (auto* glow = laserON.Get()) glow->SetActive(false);
    if (auto* beam = line.Get()) {
        SetAlpha(0);
        // When the line sits on the laser's own object, switching that off would switch off the
        // laser too, so only its alpha hides it.
        if (beam->gameObject != gameObject) beam->gameObject->SetActive(false);
    }
    cycle = StartSequence(DoDelay());
}

engine::Sequence Laser::DoDelay() {
    co_await engine::WaitSeconds(timeDelay);
    TurnOn();
}

float Laser::Alpha() const {
    const engine::LineRenderer* beam = line.Get();
    return beam ? beam->startColor.a : 0;
}

void Laser::SetAlpha(float alpha) {
    engine::LineRenderer* beam = line.Get();
    if (!beam) return;
    engine::Color base = beam->startColor;
    beam->startColor = {base.r, base.g, base.b, alpha};
    beam->endColor = {base.r, base.g, base.b, alpha};
}

void Laser::TurnOn() {
    if (engine::LineRenderer* beam = line.Get()) {
        beam->gameObject->SetActive(true);
        beam->SetPositionCount(2);
        engine::Transform* from = startPoint.Get();
        // The start is placed once per turn-on; Trace moves only point 1.
        beam->SetPosition(0, (from ? from : transform)->Position().XY());
    }
    cycle = StartSequence(DoTurnOn());
}

engine::Sequence Laser::DoTurnOn() {
    // Lethal from the first flicker frame.
    isActive = true;
    // A laser whose housing is not visible turns on silently.
    if (engine::SpriteRenderer* look = housing.Get(); look && look->IsVisible())
        if (auto* sound = SoundManager::Instance.Get()) sound->PlaySFX(onSFX, 1, 0);
    float phase = 0;
    for (int i = 0; i < kFlickerFrames; ++i, phase += std::numbers::pi_v<float> / 4) {
        // Steps of an eighth of a turn give alphas of 0.5, 0.85, 1, 0.85, 0.5, 0.15, 0 and 0.15
        // before the pattern repeats.
        SetAlpha(0.5f + 0.5f * std::sin(phase));
        co_await engine::NextFrame();
    }
    // Counted in a local variable, so the ramp ends even without a line to hold the alpha. It
    // gains 1 per second: from 0.5 it takes half a second.
    for (float alpha = Alpha(); alpha < 1;) {
        alpha += engine::Time::DeltaTime();
        SetAlpha(std::min(alpha, 1.0f));
        co_await engine::NextFrame();
    }
    if (auto* glow = laserON.Get()) glow->SetActive(true);
    co_await engine::WaitSeconds(timeON);
    // Holding: the beam stays on while its victim lies dead in it.
    while (PlayerController* victim = target.Get()) {
        // A victim who survived the hit, or is alive again, does not hold the beam.
        if (!victim->isDead) break;
        co_await engine::NextFrame();
    }
    // With the target cleared, Trace returns to the normal mask and can strike again, even during
    // the fade.
    target.Reset();
    cycle = StartSequence(DoTurnOff());
}

engine::Sequence Laser::DoTurnOff() {
    float phase = 0;
    for (int i = 0; i < kFlickerFrames; ++i, phase += std::numbers::pi_v<float> / 4) {
        SetAlpha(0.5f + 0.5f * std::sin(phase));
        co_await engine::NextFrame();
    }
    // Still lethal through the fade.
    for (float alpha = Alpha(); alpha > 0;) {
        alpha -= engine::Time::DeltaTime();
        SetAlpha(std::max(alpha, 0.0f));
        co_await engine::NextFrame();
    }
    // Cleared only after the fade, since this is what stops Update from tracing.
    isActive = false;
    if (auto* glow = laserON.Get()) glow->SetActive(false);
    co_await engine::WaitSeconds(timeOFF);
    TurnOn();
}

void Laser::Update() {
    if (isActive) Trace();
}

void Laser::Trace() {
    engine::Transform* emitter = direction.Get();
    if (!emitter) emitter = transform;
    engine::Vector2 origin = emitter->Position().XY();
    engine::Vector2 up = emitter->Up().XY();
    // Both conditions are needed: once the target is let go, a leftover isIgnore has no effect.
    uint32_t layers = target && isIgnore ? ignoreHero : mask;
    hit = engine::Physics2D::Raycast(origin, up, kRayLength, layers, false);
    engine::Vector2 end = BeamEnd(hit, origin, up, kRayLength);
    if (auto* beam = line.Get()) {
        if (beam->PositionCount() < 2) beam->SetPositionCount(2);
        beam->SetPosition(1, end);
    }
    if (auto* marker = laserPoint.Get()) {
        float z = marker->Position().z;
        // The ray yields only x and y, so the marker keeps its own depth.
        marker->SetPosition({end.x, end.y, z});
    }
    // The hero field is a bit mask of layers: an object on layer 8 tests bit 256.
    if (target || !hit || !(hero & (1u << hit.collider->gameObject->layer))) return;
    auto* victim = hit.collider->gameObject->GetComponentInParent<PlayerController>();
    if (!victim) return;
    // Reset for the new victim, so the beam still ends at him until his own attack sets it.
    isIgnore = false;
    target = victim;
    // An earlier attack may still be waiting to set isIgnore, which would make the beam ignore the
    // new victim too soon.
    StopSequence(attack);
    attack = StartSequence(DoAttack());
}

engine::Sequence Laser::DoAttack() {
    co_await engine::NextFrame();
    // The victim may have died or gone during the one-frame wait, so he is looked up again.
    if (PlayerController* victim = target.Get(); victim && !victim->isDead) {
        victim->Die2(HeroAnimations::kDieLaser);
        // Die2 may leave him alive, and a survivor is not logged.
        if (victim->isDead) victim->LogHazardDeath(*gameObject);
    }
    co_await engine::WaitSeconds(kIgnoreAfter);
    isIgnore = true;
}

} // namespace game
