#include "game/hazards/CamWarning.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/base/LevelInPlay.h"
#include "game/fx/SoundManager.h"
#include "game/hazards/Bullet.h"
#include "game/player/OnScreenKeyHandler.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerManager.h"

namespace game {

void CamWarning::Describe(engine::ComponentTypeBuilder<CamWarning>& b) {
    b.Inherit<TriggerableObject>();
    ENGINE_FIELDS(b, cam, isActive, beam, camPoint, bullets, power, isRay, targetMask, offset,
                  alarmSFX);
    ENGINE_STATE(b, canTrigger, isShooting);
}

void CamWarning::Start() {
    // A camera at rest is powered exactly when its resting state is on.
    canTrigger = isActive;
    if (auto* b = beam.Get()) b->SetActive(canTrigger);
}

void CamWarning::SwitchOn() {
    canTrigger = true;
    if (auto* b = beam.Get()) b->SetActive(true);
    engine::Log::Debug("CAMERA ON ", gameObject->name);
}

void CamWarning::SwitchOff() {
    canTrigger = false;
    if (auto* b = beam.Get()) b->SetActive(false);
    engine::Log::Debug("CAMERA OFF ", gameObject->name);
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
    target = hero;
    hero->isActive = false;
    hero->OnStop();
    if (auto* keys = OnScreenKeyHandler::Instance.Get()) keys->MoveCam();
    engine::Log::Debug("CAMERA SAW ", hero->gameObject->name, " ", gameObject->name);
    Shoot();
}

void CamWarning::Shoot() {
    StopAllSequences();
    StartSequence(DoShoot());
}

engine::Sequence CamWarning::DoShoot() {
    isShooting = true;
    if (auto* sound = SoundManager::Instance.Get()) sound->PlaySFX(alarmSFX, 1, 0);
    for (auto& ref : bullets) {
        PlayerController* hero = target.Get();
        if (!hero) break;
        if (Bullet* bullet = ref.Get()) {
            engine::Vector2 from = EyePosition();
            // Aimed afresh at each shot.
            engine::Vector2 aim = hero->GetPos() + offset - from;
            if (aim.Length() > 0) bullet->Shoot(power, from, aim.Normalized());
        }
        co_await engine::WaitSeconds(kShotGap);
    }
    isShooting = false;
    // A volley that missed (a wall took it, or none was loaded) must not leave the hero
    // frozen and the controls off for good: once the shots had time to land, he is let go.
    double until = engine::Time::Now() + kLandTime;
    co_await engine::WaitUntil([this, until] {
        PlayerController* hero = target.Get();
        return !hero || hero->isDead || engine::Time::Now() >= until;
    });
    if (PlayerController* hero = target.Get(); hero && !hero->isDead) {
        hero->isActive = true;
        PlayerManager* roster = PlayerManager::Instance.Get();
        if (auto* keys = OnScreenKeyHandler::Instance.Get();
            keys && !(roster && roster->IsAnyHeroDead()))
            keys->isActive = true;
    }
    // Watching again once the hero is back on his feet.
    co_await engine::WaitUntil([this] {
        PlayerController* hero = target.Get();
        return !hero || !hero->isDead;
    });
    target.Reset();
}

} // namespace game
