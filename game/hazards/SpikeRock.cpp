/*
 * Sways a hanging rock and, once a ray meets a collider tagged "Hero", shakes it and hands it to
 * physics. Start fixes the ray and begins the endless sway; Update casts the ray while isActive is
 * set and starts the collapse a single time. Both sequences advance by frames, not seconds, and
 * move the rock through Turn, which adds to the angle it already has.
 */
#include "game/hazards/SpikeRock.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/fx/SoundManager.h"

#include <cmath>

namespace game {

void SpikeRock::Describe(engine::ComponentTypeBuilder<SpikeRock>& b) {
    ENGINE_FIELDS(b, mask, offset, clip, ps1, ps2, ps3, delaySpeed, isActive, count);
    ENGINE_STATE(b, position, vec, _transform, isDropped);
}

void SpikeRock::Start() {
    if (transform->ChildCount() > 0) {
        _transform = transform->GetChild(0);
    } else {
        engine::Log::Warning("SpikeRock ", gameObject->name, ": no rock (child 0); nothing drops");
    }
    // Sampled once, so the ray stays put if the object moves later. With the object at (3, 5),
    // right (1, 0) and offset 0.2, the ray runs from (3.2, 4.5) to (13.2, 4.5).
    position = transform->Position() - engine::Vector3(0, 0.5f, 0);
    vec = transform->Right();
    StartSequence(DoShow());
    if (auto* dust = ps1.Get()) dust->Play();
}

void SpikeRock::Update() {
    if (!isActive) return;
    engine::Vector2 from = (position + vec * offset).XY();
    engine::RaycastHit2D hit = engine::Physics2D::Raycast(from, vec.XY(), kProbeLength, mask);
    if (!hit || !hit.collider->gameObject->CompareTag("Hero")) return;
    // Cleared before the sequence starts, so a hero who stays in the ray can't start a second
    // collapse.
    isActive = false;
    StartSequence(DoCollapse());
}

void SpikeRock::Turn(float degrees) {
    engine::Transform* rock = _transform.Get();
    if (!rock) return;
    engine::Vector3 euler = rock->LocalEulerAngles();
    euler.z += degrees;
    rock->SetLocalEulerAngles(euler);
}

engine::Sequence SpikeRock::DoShow() {
    float phase = 0;
    for (;;) {
        phase += engine::Mathf::Pi / 10;
        Turn(kWobbleDegrees * std::cos(phase));
        co_await engine::NextFrame{};
    }
}

engine::Sequence SpikeRock::DoCollapse() {
    if (auto* dust = ps1.Get()) dust->Stop();
    if (auto* crack = ps2.Get()) crack->Play();
    if (auto* sound = SoundManager::Instance.Get()) sound->PlaySFX(clip, 1, 0);
    // A shake rate of zero or less would shake for ever: it drops at once instead.
    if (delaySpeed > 0) {
        // A delaySpeed of 1 adds a tenth of pi per frame, so the full cosine cycle takes about 20
        // frames; 2 takes about 10.
        for (float phase = 0; phase < 2 * engine::Mathf::Pi;) {
            phase += delaySpeed * engine::Mathf::Pi / 10;
            Turn(kShakeDegrees * std::cos(phase));
            co_await engine::NextFrame{};
        }
    } else {
        engine::Log::Warning("SpikeRock ", gameObject->name, ": delaySpeed ", delaySpeed,
                             " is not above 0; it drops without shaking");
    }
    if (auto* falling = ps3.Get()) falling->Play();
    if (engine::Transform* rock = _transform.Get())
        if (auto* body = rock->gameObject->GetComponent<engine::Rigidbody2D>())
            body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    isDropped = true;
}

} // namespace game
