/*
 * Sweeps a camera head between two angles, watches for a hero entering its cone and fires its
 * bullets at him. SwitchOn and SwitchOff run sequences that change `canTrigger` and fade the
 * light, sharing one handle so that a new switch replaces the one before. A sighting stores the
 * hero in `target`, which freezes the sweep and blocks further sightings until DoShoot has fired,
 * released or lost him, and cleared it. `isShooting` covers only the volley itself, during which
 * switch events are ignored.
 */
#include "game/hazards/CamWarning.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Light2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/base/GameEvents.h"
#include "game/base/LevelInPlay.h"
#include "game/base/PrefInfo.h"
#include "game/fx/SoundManager.h"
#include "game/hazards/Bullet.h"
#include "game/player/CameraShake.h"
#include "game/player/OnScreenKeyHandler.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerManager.h"

#include "engine/core/EventChannel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game {

namespace {

// Brings an angle into the range from 0 up to but not including 360: -30 becomes 330 and 725
// becomes 5. A tiny negative value can round to exactly 360 when 360 is added, hence the last
// test.
float Wrap360(float degrees) {
    if (!std::isfinite(degrees)) return 0;
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) wrapped += 360;
    return wrapped >= 360 ? 0 : wrapped;
}

} // namespace

void CamWarning::Describe(engine::ComponentTypeBuilder<CamWarning>& b) {
    b.Inherit<TriggerableObject>();
    ENGINE_FIELDS(b, cam, speed, max, min, startAngle, idleTime, isActive, beam, lightCam,
                  beamSprite, camPos, camPoint, bullets, power, isRay, targetMask, offset, alarmSFX,
                  switchSFX);
    ENGINE_STATE(b, canTrigger, isShooting, isIdle, isCalled, maxIntensity);
}

void CamWarning::Start() {
    // Such a speed would spread into the head's angle at the first step and could not be undone by
    // turning back.
    if (!std::isfinite(speed)) {
        engine::Log::Warning("CamWarning ", gameObject->name, ": sweep speed ", speed,
                             " is not a number; the head stays still");
        speed = 0;
    }
    if (!std::isfinite(idleTime) || idleTime < 0) idleTime = 0;
    if (auto* head = cam.Get()) head->SetLocalEulerAngles({0, 0, startAngle});
    // The light's own brightness at the start is taken as full, and later fades and the beam's
    // opacity are measured against it.
    if (auto* light = lightCam.Get()) maxIntensity = light->intensity;
    // A camera at rest is powered exactly when its resting state is on.
    canTrigger = isActive;
    if (auto* b = beam.Get()) b->SetActive(canTrigger);
}

float CamWarning::HeadAngle() const {
    engine::Transform* head = cam.Get();
    return head ? Wrap360(head->LocalEulerAngles().z) : 0;
}

bool CamWarning::AtLimit(float z) const {
    // With limits -45 and 45, `lo` is 315 and `hi` is 45, so 10 is inside the sweep and 90 is at a
    // limit. With 30 and 90, 60 is inside and 100 is at a limit.
    float lo = Wrap360(min), hi = Wrap360(max), at = Wrap360(z);
    // The sweep covers the arc from min up to max, through 0 when min is above max.
    if (lo <= hi) return at >= hi || at <= lo;
    return at >= hi && at <= lo;
}

void CamWarning::Update() {
    if (isIdle) {
        // The pause at a limit (a countdown, not a sequence: nothing allocated at each end).
        idleLeft -= engine::Time::DeltaTime();
        if (idleLeft > 0) return;
        isIdle = false;
    }
    engine::Transform* head = cam.Get();
    // The head also holds still while there is a target, so the beam stays on the hero it caught.
    if (!head || !canTrigger || target || !isActive || speed == 0) return;
    float step = speed * engine::Time::DeltaTime();
    float z = head->LocalEulerAngles().z + step;
    if (!AtLimit(z)) {
        head->SetLocalEulerAngles({0, 0, z});
        return;
    }
    // The step that crossed the limit is undone; the head turns back after its pause.
    speed = -speed;
    isIdle = true;
    idleLeft = idleTime;
}

bool CamWarning::IsActive(bool isChange) {
    // This flips only the resting state; whether the camera can see is held in `canTrigger`, which
    // the switch sequences set.
    if (isChange) isActive = !isActive;
    return isActive;
}

float CamWarning::Intensity() const {
    if (auto* light = lightCam.Get()) return light->intensity;
    // Without a light this gives the value a fade would end at, so the fade loops in DoActive and
    // DoRelease finish at once.
    return canTrigger ? maxIntensity : 0;
}

void CamWarning::SetIntensity(float value) {
    if (auto* light = lightCam.Get()) light->intensity = value;
    // The beam's opacity follows the light in proportion: 0.5 of a full 2 gives 0.25. A full
    // brightness of 0 would divide by zero, so the beam is then clear.
    if (auto* sprite = beamSprite.Get())
        sprite->color.a = maxIntensity > 0 ? std::clamp(value / maxIntensity, 0.0f, 1.0f) : 0;
}

void CamWarning::StopForSwitch() {
    if (auto* sound = SoundManager::Instance.Get()) sound->PlaySFX(switchSFX, 1, 0);
    // A pause cut short must not leave the head stuck at its limit.
    StopSequence(switchSequence);
    isIdle = false;
    idleLeft = 0;
}

void CamWarning::SwitchOn() {
    StopForSwitch();
    switchSequence = StartSequence(DoActive());
    engine::Log::Debug("CAMERA ON ", gameObject->name);
}

void CamWarning::SwitchOff() {
    StopForSwitch();
    switchSequence = StartSequence(DoRelease());
    engine::Log::Debug("CAMERA OFF ", gameObject->name);
}

engine::Sequence CamWarning::DoActive() {
    if (auto* b = beam.Get()) b->SetActive(true);
    // Set before the flicker, so the camera can already catch someone while its light is coming
    // up.
    canTrigger = true;
    float phase = 0;
    for (int i = 0; i < kFlickerFrames; ++i, phase += std::numbers::pi_v<float> / 2) {
        // The phase moves a quarter turn per frame, so the brightness runs through 0.5, 1, 0.5 and
        // 0 and then repeats.
        SetIntensity(0.5f + 0.5f * std::sin(phase));
        co_await engine::NextFrame();
    }
    for (float value = Intensity(); value < maxIntensity;) {
        value += engine::Time::DeltaTime();
        SetIntensity(std::min(value, maxIntensity));
        co_await engine::NextFrame();
    }
    // The flicker can end brighter than full, in which case the loop above does not run and this
    // line brings the light down.
    SetIntensity(maxIntensity);
}

engine::Sequence CamWarning::DoRelease() {
    // Blind at once, before the pan and the fade, so that nobody is caught by a camera that is
    // going out.
    canTrigger = false;
    if (!isCalled && PrefInfo::Get_MoveCam() == 1) {
        // Marked before the wait, so that a release cut short by a new switch does not pan again
        // the next time.
        isCalled = true;
        if (auto* shake = CameraShake::Instance.Get()) {
            engine::Transform* view = camPos.Get();
            shake->CamWarningTut((view ? view : transform)->Position().XY());
        }
        co_await engine::WaitSeconds(kPanWait);
    }
    float phase = 0;
    for (int i = 0; i < kFlickerFrames; ++i, phase += std::numbers::pi_v<float> / 2) {
        SetIntensity(0.5f + 0.5f * std::sin(phase));
        co_await engine::NextFrame();
    }
    for (float value = Intensity(); value > 0;) {
        value -= engine::Time::DeltaTime();
        SetIntensity(std::max(value, 0.0f));
        co_await engine::NextFrame();
    }
    // Hidden last, since the beam would otherwise vanish before its fade could be seen.
    if (auto* b = beam.Get()) b->SetActive(false);
}

void CamWarning::OnActivated(engine::GameObject* obj) {
    if (isShooting) return;
    TriggerableObject::OnActivated(obj);
}

void CamWarning::OnReleased(engine::GameObject* obj) {
    if (isShooting) return;
    TriggerableObject::OnReleased(obj);
}

engine::Vector2 CamWarning::EyePosition() const {
    engine::Transform* eye = camPoint.Get();
    return (eye ? eye : transform)->Position().XY();
}

bool CamWarning::CanSee(PlayerController& hero) const {
    if (!isRay) return true;
    engine::Vector2 from = EyePosition();
    engine::Vector2 at = hero.GetPos();
    engine::Vector2 toAim = at + offset - from;
    float distance = (at - from).Length();
    // A zero vector has no direction to cast along, so a hero right at the eye counts as seen.
    if (toAim.Length() <= 0 || distance <= 0) return true;
    // Triggers (the cone itself, other pieces' areas) never hide anyone.
    return !engine::Physics2D::Raycast(from, toAim.Normalized(), distance, targetMask, false);
}

void CamWarning::OnTriggerEnter2D(engine::Collider2D& other) {
    // Only the moment of entry counts: a hero already inside when the camera comes on is
    // seen when he next walks in.
    if (!canTrigger || isShooting || target || !other.gameObject->CompareTag("Hero")) return;
    auto* hero = other.gameObject->GetComponentInParent<PlayerController>();
    if (!hero || hero->isDead || hero->DeathsIgnored()) return;
    if (!CanSee(*hero)) return;
    // Stored before the shooting starts, because DoShoot aims at it and ends its volley if it is
    // empty.
    target = hero;
    hero->isActive = false;
    hero->OnStop();
    if (auto* keys = OnScreenKeyHandler::Instance.Get()) keys->MoveCam();
    engine::Log::Debug("CAMERA SAW ", hero->gameObject->name, " ", gameObject->name);
    Shoot();
}

void CamWarning::Shoot() {
    StopSequence(shootSequence);
    shootSequence = StartSequence(DoShoot());
}

bool CamWarning::AnyBulletFlying() const {
    for (const auto& ref : bullets)
        if (const Bullet* bullet = ref.Get(); bullet && bullet->IsFlying()) return true;
    return false;
}

engine::Sequence CamWarning::DoShoot() {
    isShooting = true;
    engine::EventChannel<CameraAlarmRaised>::Raise({});
    if (auto* sound = SoundManager::Instance.Get()) sound->PlaySFX(alarmSFX, 1, 0);
    for (auto& ref : bullets) {
        PlayerController* hero = target.Get();
        // A hero who is gone ends the volley early, but the lines after the loop still raise the
        // end of the alarm to match its start.
        if (!hero) break;
        if (Bullet* bullet = ref.Get()) {
            engine::Vector2 from = EyePosition();
            // Aimed afresh at each shot.
            engine::Vector2 aim = hero->GetPos() + offset - from;
            if (aim.Length() > 0) bullet->Shoot(power, from, aim.Normalized());
        }
        co_await engine::WaitSeconds(kShotGap);
    }
    engine::EventChannel<CameraAlarmEnded>::Raise({});
    isShooting = false;
    // A volley that missed (a wall took it, or none was loaded) must not leave the hero
    // frozen and the controls off for good: once the shots have landed, or had time to, he is
    // let go.
    double until = engine::Time::Now() + kLandTime;
    // The time limit matters when a bullet never hits anything: it would count as flying for good
    // and hold the hero with it.
    co_await engine::WaitUntil([this, until] {
        PlayerController* hero = target.Get();
        return !hero || hero->isDead || !AnyBulletFlying() || engine::Time::Now() >= until;
    });
    // A dead hero is not reactivated here; the wait that follows lasts until he is alive again or
    // gone.
    if (PlayerController* hero = target.Get(); hero && !hero->isDead) {
        hero->isActive = true;
        PlayerManager::GiveControlsBack();
    }
    // Watching again once the hero is back on his feet.
    co_await engine::WaitUntil([this] {
        PlayerController* hero = target.Get();
        return !hero || !hero->isDead;
    });
    // From here the head sweeps on and the next entry can be noticed.
    target.Reset();
}

} // namespace game
