/*
 * Runs a pickup that can be collected once. Contacts go to the shared ad-pickup helpers, while
 * Collect latches the result, plays the feedback, hides the object, gives the magnet to the player
 * manager and raises MagnetCollected. A free magnet hides itself in Start if the saved preference
 * already reads 1.
 */
#include "game/mechanisms/Magnet.h"

#include "engine/core/EventChannel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "game/base/GameEvents.h"
#include "game/base/PrefInfo.h"
#include "game/fx/EffectManager.h"
#include "game/fx/SoundManager.h"
#include "game/mechanisms/AdPickup.h"
#include "game/player/PlayerManager.h"

namespace game {

void Magnet::Describe(engine::ComponentTypeBuilder<Magnet>& b) {
    ENGINE_FIELDS(b, sfxs, isFree);
    ENGINE_STATE(b, collected, isAsking);
}

void Magnet::Start() {
    if (isFree && PrefInfo::kFreeMagnetCollect.Get() == 1) gameObject->SetActive(false);
}

void Magnet::OnTriggerEnter2D(engine::Collider2D& other) {
    TouchAdPickup<MagnetAdAsked>(*this, other, PrefInfo::kFreeMagnetCollect, "Magnet");
}

void Magnet::OnTriggerExit2D(engine::Collider2D& other) {
    StepOutOfAdPickup(*this, other);
}

void Magnet::Collect(bool yes, bool paid) {
    // A refusal leaves collected unset, so a later call with yes still succeeds.
    if (!yes || collected) return;
    collected = true;
    SoundManager::PlayRandomSFX(sfxs);
    if (auto* effects = EffectManager::Instance.Get())
        effects->Play(EffectManager::CollectBurst, transform->Position());
    gameObject->SetActive(false);
    if (auto* manager = PlayerManager::Instance.Get())
        manager->SetMagnet();
    else
        engine::Log::Warning("Magnet ", gameObject->name, ": no hero roster to carry it");
    // Raised even when no manager was found, with paid passed on to the listeners.
    engine::EventChannel<MagnetCollected>::Raise({paid});
}

} // namespace game
