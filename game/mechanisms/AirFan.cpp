/*
 * Eases a fan between rest and full blow, carrying push, blade speed, hum pitch and streak opacity
 * along together. Start records the authored push as the full strength, then puts a fan that
 * begins idle straight into the rest state. A switch replaces the running ease with one the other
 * way, and that ease changes the shared `resistance` frame by frame. Update reads the same value
 * to pace the blades, so they follow the ease without a speed of their own.
 */
#include "game/mechanisms/AirFan.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PointEffector2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/fx/SoundManager.h"

namespace game {

void AirFan::Describe(engine::ComponentTypeBuilder<AirFan>& b) {
    b.Inherit<TriggerableObject>();
    ENGINE_FIELDS(b, audioSource, fanSprites, fanSR, blowSFX, ps, lr, bc, pointEffector2D, isActive,
                  delta);
    ENGINE_STATE(b, force, timer, index, resistance);
}

void AirFan::Start() {
    engine::PointEffector2D* field = pointEffector2D.Get();
    // Read before the idle branch zeroes the field: spin-up eases towards this value, and reading
    // it later would leave the fan without push.
    if (field) force = field->forceMagnitude;
    if (SoundManager::IsSFXEnabled()) SetHum(true);
    if (isActive) return;
    if (auto* p = ps.Get()) p->Stop();
    if (auto* line = lr.Get()) {
        line->startColor.a = 0;
    }
    if (field) field->forceMagnitude = 0;
    if (auto* hum = audioSource.Get()) hum->pitch = 0;
    if (auto* area = bc.Get()) area->SetEnabled(false);
    SetHum(false);
    resistance = kStopped;
}

void AirFan::Update() {
    if (resistance >= kStopped) return;
    if (delta > timer) {
        // Resistance stretches the time between blade sprites: with `delta` 0.05 a sprite lasts
        // about 0.05 s at resistance 1 and about 0.25 s at 5.
        timer += engine::Time::DeltaTime() / resistance;
        return;
    }
    timer = 0;
    if (fanSprites.empty()) return;
    if (auto* sr = fanSR.Get()) sr->sprite = fanSprites[size_t(index) % fanSprites.size()];
    index = (index + 1) % int(fanSprites.size());
}

void AirFan::SwitchOn() {
    // Both eases write the same values, so the old one must stop first or the two would pull
    // against each other.
    StopSequence(spin);
    spin = StartSequence(DoSpinUp());
}

void AirFan::SwitchOff() {
    StopSequence(spin);
    spin = StartSequence(DoSpinDown());
}

void AirFan::SetHum(bool on) {
    engine::AudioSource* hum = audioSource.Get();
    if (!hum) return;
    if (!on) {
        hum->Stop();
    } else if (SoundManager::IsSFXEnabled() && !hum->IsPlaying()) {
        hum->Play();
    }
}

engine::Sequence AirFan::DoSpinUp() {
    co_await engine::NextFrame();
    engine::LineRenderer* line = lr.Get();
    engine::Color color = line ? line->startColor : engine::Color::White();
    if (auto* p = ps.Get()) p->Play();
    SetHum(true);
    if (auto* area = bc.Get()) area->SetEnabled(true);
    // The streak's alpha times the whole ease: from 0, closing 4% of the gap a frame, it passes
    // the threshold after 124 frames. The other values close 8% a frame and are nearly there by
    // then.
    while (color.a < kStreakAlphaReached) {
        if ((line = lr.Get())) line->startColor = color;
        color.a = engine::Mathf::Lerp(color.a, kStreakAlpha, 0.04f);
        if (auto* field = pointEffector2D.Get())
            field->forceMagnitude = engine::Mathf::Lerp(field->forceMagnitude, force, 0.08f);
        resistance = engine::Mathf::Lerp(resistance, 1.0f, 0.08f);
        if (auto* hum = audioSource.Get())
            hum->pitch = engine::Mathf::Lerp(hum->pitch, 1.0f, 0.08f);
        co_await engine::NextFrame();
    }
    resistance = 1;
    if (auto* field = pointEffector2D.Get()) field->forceMagnitude = force;
}

engine::Sequence AirFan::DoSpinDown() {
    co_await engine::NextFrame();
    engine::LineRenderer* line = lr.Get();
    engine::Color color = line ? line->startColor : engine::Color::White();
    if (auto* p = ps.Get()) p->Stop();
    // The wind area stays enabled during the fade, so bodies inside feel the push weaken; it is
    // switched off only after the loop.
    while (color.a > 0.001f) {
        if ((line = lr.Get())) line->startColor = color;
        color.a = engine::Mathf::Lerp(color.a, 0.0f, 0.025f);
        if (auto* field = pointEffector2D.Get())
            field->forceMagnitude = engine::Mathf::Lerp(field->forceMagnitude, 0.0f, 0.05f);
        resistance = engine::Mathf::Lerp(resistance, kStopped, 0.05f);
        if (auto* hum = audioSource.Get())
            hum->pitch = engine::Mathf::Lerp(hum->pitch, 0.0f, 0.05f);
        co_await engine::NextFrame();
    }
    if (auto* area = bc.Get()) area->SetEnabled(false);
    SetHum(false);
    resistance = kStopped;
    if (auto* field = pointEffector2D.Get()) field->forceMagnitude = 0;
}

} // namespace game
