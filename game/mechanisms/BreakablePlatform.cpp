/*
 * Runs a ledge through a cycle of rocking, absence and regrowth, started by a hero's touch. The
 * trigger only arms the countdown; Update does the rest, with one `timer` serving both phases.
 * `isCounting` marks the rocking and `isPreparing` the absence, and a touch during either is
 * ignored, so the cycle can't restart halfway.
 */
#include "game/mechanisms/BreakablePlatform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/fx/EffectManager.h"
#include "game/fx/SoundManager.h"

#include <cmath>

namespace game {

void BreakablePlatform::Describe(engine::ComponentTypeBuilder<BreakablePlatform>& b) {
    ENGINE_FIELDS(b, main, _transform, mainTransform, breakSFX, rumbleSFX, rockFallSFX,
                  defaultScale, rockPS, axis);
    ENGINE_STATE(b, a, isPreparing, isCounting, timer, shownAgain);
}

void BreakablePlatform::Awake() {
    if (!_transform) _transform = transform;
    if (!mainTransform)
        if (engine::GameObject* m = main.Get()) mainTransform = m->transform;
    // Taken before any regrowth shrinks the ledge, so it grows back to its authored size.
    if (engine::Transform* m = mainTransform.Get()) defaultScale = m->LocalScale();
}

void BreakablePlatform::OnTriggerEnter2D(engine::Collider2D& other) {
    if (isCounting || isPreparing || !other.gameObject->CompareTag("Hero")) return;
    if (auto* sound = SoundManager::Instance.Get()) {
        sound->PlaySFX(rumbleSFX, 0.5f, 0);
        sound->PlaySFX(rockFallSFX, 0.4f, 0);
    }
    if (auto* p = rockPS.Get()) p->Play();
    isCounting = true;
    timer = kCountdown;
}

void BreakablePlatform::Update() {
    engine::Transform* rocking = _transform.Get();
    float dt = engine::Time::DeltaTime();
    if (isCounting) {
        if (timer > 0) {
            // The sine is a turn added each frame, not an angle. With `a` stepping by a fifth of
            // pi, five frames lean the ledge one way and the next five undo it.
            if (rocking) rocking->Rotate(axis, std::sin(a));
            a += engine::Mathf::Pi / 5;
            timer -= dt;
            return;
        }
        isCounting = false;
        if (engine::GameObject* m = main.Get()) m->SetActive(false);
        if (auto* sound = SoundManager::Instance.Get()) sound->PlaySFX(breakSFX, 1, 0);
        if (auto* effects = EffectManager::Instance.Get())
            effects->Play(EffectManager::Break, transform->Position());
        isPreparing = true;
        shownAgain = false;
        timer = kRegrow;
        return;
    }
    if (!isPreparing) return;
    timer -= dt;
    // Counted from 3 s down, this begins about 2.5 s after the fall. The one-time block clears the
    // tilt left by the rocking and starts the scale at zero.
    if (timer < kShowAgain) {
        engine::Transform* m = mainTransform.Get();
        if (!shownAgain) {
            shownAgain = true;
            if (engine::GameObject* g = main.Get()) g->SetActive(true);
            if (m) m->SetLocalScale(engine::Vector3::Zero());
            if (rocking) rocking->SetLocalRotation(engine::Quaternion::Identity());
            if (auto* effects = EffectManager::Instance.Get())
                effects->Play(EffectManager::Reform, transform->Position());
        }
        // Covers 30% of the remaining gap each frame: 0.3, 0.51, then 0.657 of full size.
        if (m) m->SetLocalScale(engine::Mathf::LerpUnclamped(m->LocalScale(), defaultScale, 0.3f));
    }
    if (timer > 0) return;
    isPreparing = false;
    a = 0;
    if (engine::GameObject* g = main.Get()) g->SetActive(true);
    // The easing only approaches the full scale, so the end sets it exactly.
    if (engine::Transform* m = mainTransform.Get()) m->SetLocalScale(defaultScale);
}

} // namespace game
