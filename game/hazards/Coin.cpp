/*
 * Turns a hero's touch into a single pickup: a sound, an event that the level answers, a pop-up
 * and the coin's own deactivation.
 */
#include "game/hazards/Coin.h"

#include "engine/core/EventChannel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "game/base/GameEvents.h"
#include "game/fx/EffectAbstract.h"
#include "game/fx/EffectManager.h"
#include "game/fx/SoundManager.h"

namespace game {

void Coin::Describe(engine::ComponentTypeBuilder<Coin>& b) {
    ENGINE_FIELDS(b, sfxs);
    ENGINE_STATE(b, collected);
}

void Coin::OnTriggerEnter2D(engine::Collider2D& other) {
    if (collected || !other.gameObject->CompareTag("Hero")) return;
    Collect();
}

void Coin::Collect() {
    if (collected) return;
    // Set before the event goes out, so a listener that calls back into Collect finds the coin
    // already taken.
    collected = true;
    SoundManager::PlayRandomSFX(sfxs);
    CoinPicked picked;
    // Listeners write their answer into `picked`, so the raise must come before `heard` and
    // `isReplay` are read.
    engine::EventChannel<CoinPicked>::Raise(picked);
    if (!picked.heard) engine::Log::Warning("Coin ", gameObject->name, ": no level to count it");
    if (auto* effects = EffectManager::Instance.Get())
        if (EffectAbstract* popUp = effects->Get(EffectManager::AmountPopUp))
            popUp->Active(transform->Position(), picked.isReplay ? 1 : 100);
    gameObject->SetActive(false);
}

} // namespace game
