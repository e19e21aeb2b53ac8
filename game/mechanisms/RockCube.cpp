/*
 * Turns the physics of a block into feedback. Every frame the body's horizontal speed switches the
 * rumble on or off, with `isPlay` remembering which state was set last. A collision with ground is
 * reduced to its strongest contact impulse, and Land decides from that number whether sound, dust,
 * camera shake and vibration follow.
 */
#include "game/mechanisms/RockCube.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/base/Vibration.h"
#include "game/fx/EffectManager.h"
#include "game/fx/SoundManager.h"
#include "game/player/CameraShake.h"

#include <algorithm>
#include <cmath>

namespace game {

void RockCube::Describe(engine::ComponentTypeBuilder<RockCube>& b) {
    ENGINE_FIELDS(b, rockSfx, rb, audio, trigger);
    ENGINE_STATE(b, isPlay);
}

void RockCube::Awake() {
    if (!rb) rb = GetComponent<engine::Rigidbody2D>();
}

void RockCube::Update() {
    // Done ahead of the early returns, so the trigger stays level even with sound effects switched
    // off.
    if (engine::Transform* t = trigger.Get()) t->SetRotation(engine::Quaternion::Euler(zero));
    if (!SoundManager::IsSFXEnabled()) return;
    engine::Rigidbody2D* body = rb.Get();
    engine::AudioSource* rumble = audio.Get();
    if (!body || !rumble) return;
    float speed = std::fabs(body->Velocity().x);
    // `isPlay` limits Play and Stop to one call per change. A speed of exactly 0.5 meets neither
    // test and keeps the current state.
    if (speed > kRolling && !isPlay) {
        isPlay = true;
        rumble->Play();
    } else if (speed < kRolling && isPlay) {
        isPlay = false;
        rumble->Stop();
    }
}

void RockCube::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.OtherTag() != "Ground") return;
    int count = collision.ContactCount();
    if (count == 0) return;
    float largest = 0;
    for (int i = 0; i < count; ++i)
        largest = std::max(largest, collision.GetContact(i).normalImpulse);
    // The dust appears at the first contact, which need not be the one with the largest impulse.
    engine::Vector2 p = collision.GetContact(0).point;
    Land(largest, {p.x, p.y, 0});
}

bool RockCube::Land(float impulse, engine::Vector3 point) {
    // Written as a negation so that a NaN impulse is refused too; exactly 60 counts as hard.
    if (!(impulse >= kHardLanding)) return false;
    if (auto* sound = SoundManager::Instance.Get()) sound->PlaySFX(rockSfx, 0.5f, 0);
    if (auto* effects = EffectManager::Instance.Get())
        effects->Play(EffectManager::LandingDust, point);
    if (auto* camera = CameraShake::Instance.Get()) camera->Shake(0.1f, 0.1f);
    Vibration::Vibrate(20);
    return true;
}

} // namespace game
