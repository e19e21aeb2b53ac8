/*
 * Relays a beam's arrival and departure to the switchable objects of one colour. Start gathers
 * those objects once; after that OnTrigger and OnTriggerExit flip the lit state, notify the
 * listeners, and swap the running glow fade for the opposite one. Both ignore repeats, so each
 * change of state reaches the listeners once.
 */
#include "game/hazards/CrystalReceiver.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/fx/SoundManager.h"
#include "game/mechanisms/TriggerableObject.h"

#include <vector>

namespace game {

void CrystalReceiver::Describe(engine::ComponentTypeBuilder<CrystalReceiver>& b) {
    ENGINE_FIELDS(b, type, pressSFX, releaseSFX, lightSR, ps);
    ENGINE_STATE(b, isTriggered);
}

void CrystalReceiver::Start() {
    bc = GetComponent<engine::BoxCollider2D>();
    triggerListenners.clear();
    engine::Transform* parent = transform->Parent();
    // The search covers everything below the parent, or below this object itself when it has no
    // parent.
    engine::GameObject* scope = parent ? parent->gameObject : gameObject;
    std::vector<TriggerableObject*> found;
    scope->GetComponentsInChildren(found, false);
    for (TriggerableObject* object : found)
        if (object->type == type) triggerListenners.emplace_back(object);
    // Shows the glow that matches the current state at once, without a fade.
    SetGlow(isTriggered ? 1 : 0);
}

float CrystalReceiver::GlowAlpha() const {
    const engine::SpriteRenderer* glowSprite = lightSR.Get();
    return glowSprite ? glowSprite->color.a : 0;
}

void CrystalReceiver::SetGlow(float alpha) {
    if (engine::SpriteRenderer* glowSprite = lightSR.Get()) glowSprite->color.a = alpha;
}

void CrystalReceiver::PlaySound(const engine::AudioClipPtr& clip) {
    double now = engine::Time::Now();
    // A negative time means nothing has played yet, so the first sound is not held back. A dropped
    // sound leaves `lastTime` alone: after one at 5.00 s, a call at 5.06 s is silent and one at
    // 5.12 s plays.
    if (lastTime >= 0 && now - lastTime <= kSoundGap) return;
    if (auto* sound = SoundManager::Instance.Get()) sound->PlaySFX(clip, 1, 0);
    lastTime = now;
}

void CrystalReceiver::OnTrigger() {
    if (isTriggered || !gameObject->ActiveInHierarchy()) return;
    isTriggered = true;
    for (auto& listener : triggerListenners)
        if (TriggerableObject* object = listener.Get()) object->OnActivated(gameObject);
    // Both fades write the same alpha, so the old one must end before the new one starts.
    StopSequence(glow);
    glow = StartSequence(DoTrigger());
    PlaySound(pressSFX);
}

void CrystalReceiver::OnTriggerExit() {
    if (!isTriggered || !gameObject->ActiveInHierarchy()) return;
    isTriggered = false;
    for (auto& listener : triggerListenners)
        if (TriggerableObject* object = listener.Get()) object->OnReleased(gameObject);
    StopSequence(glow);
    glow = StartSequence(DoRelease());
    PlaySound(releaseSFX);
}

engine::Sequence CrystalReceiver::DoTrigger() {
    if (auto* particles = ps.Get()) particles->Play();
    // From dark, whatever the glow showed when the beam came.
    for (float alpha = 0; alpha < 0.99f; alpha += engine::Time::DeltaTime()) {
        SetGlow(alpha);
        co_await engine::NextFrame();
    }
    SetGlow(1);
}

engine::Sequence CrystalReceiver::DoRelease() {
    if (auto* particles = ps.Get()) particles->Stop();
    // Starts from full glow even if the fade-in was cut short, and takes about a second as alpha
    // drops by the frame time.
    for (float alpha = 1; alpha > 0.01f; alpha -= engine::Time::DeltaTime()) {
        SetGlow(alpha);
        co_await engine::NextFrame();
    }
    SetGlow(0);
}

} // namespace game
