/*
 * Keeps the HUD's key slots in step with two events. A taken key is handed to FlyEffect, whose
 * callback shows the slot; with no FlyEffect the slot shows at once. A key handed in hides its
 * slot and reports that slot's transform back through the event.
 */
#include "game/ui/KeyPanel.h"

#include "engine/core/EventChannel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/base/GameEvents.h"
#include "game/fx/FlyEffect.h"
#include "game/player/PlayerController.h"

namespace game {

void KeyPanel::Describe(engine::ComponentTypeBuilder<KeyPanel>& b) {
    ENGINE_FIELDS(b, keys);
    ENGINE_METHODS(b, SetUp, SetActive);
}

void KeyPanel::Awake() {
    ClaimInstance(this);
    // A taken key flies from the hero to its slot; a key handed to a prison leaves it.
    engine::EventChannel<KeyTaken>::Subscribe(
        [this](const KeyTaken& e) {
            // Both subscriptions check this, so a panel that did not win the instance claim leaves
            // the events alone.
            if (IsInstance(this)) OnKeyTaken(e);
        },
        this);
    engine::EventChannel<KeyHandedIn>::Subscribe(
        [this](const KeyHandedIn& e) {
            if (!IsInstance(this)) return;
            SetKey(e.keyId, false);
            // Written into the event itself, so whoever raised it can read the slot's transform
            // afterwards.
            e.slot = GetTarget(e.keyId);
        },
        this);
}

void KeyPanel::OnKeyTaken(const KeyTaken& e) {
    FlyEffect* fly = FlyEffect::Instance.Get();
    if (!fly) {
        SetKey(e.keyId, true);
        return;
    }
    engine::Ref<PlayerController> hero(e.hero ? e.hero->GetComponent<PlayerController>() : nullptr);
    // Holds the hero by Ref and looks the panel up again on arrival, since either may be gone by
    // then.
    fly->SetUp(e.keyId, e.key, GetTarget(e.keyId), [hero] {
        PlayerController* h = hero.Get();
        // Handed to a prison before the icon arrived: the slot stays empty.
        if (!h || h->collectedKey == -1) return;
        if (auto* keys = KeyPanel::Instance.Get()) keys->SetKey(h->collectedKey, true);
    });
}

void KeyPanel::OnDestroy() {
    ReleaseInstance(this);
}

engine::Transform* KeyPanel::GetTarget(int index) const {
    // With three slots, ids 0 to 2 pass; -1, 3 or an unset slot gives null.
    if (index < 0 || index >= int(keys.size()) || !keys[index]) {
        engine::Log::Warning("KeyPanel: no key slot ", index);
        return nullptr;
    }
    return keys[index]->transform;
}

void KeyPanel::SetUp() {
    for (auto& slot : keys)
        if (auto* s = slot.Get()) s->SetActive(false);
    gameObject->SetActive(true);
}

void KeyPanel::SetActive(bool active) {
    gameObject->SetActive(active);
}

void KeyPanel::SetKey(int index, bool active) {
    if (index < 0 || index >= int(keys.size()) || !keys[index]) {
        engine::Log::Warning("KeyPanel: no key slot ", index);
        return;
    }
    keys[index]->SetActive(active);
}

} // namespace game
