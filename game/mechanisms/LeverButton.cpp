/*
 * Handles a one-shot switch worked by touch. Start gathers the objects of its own colour beneath
 * its parent, and the first accepted contact activates them, reports the card's use to the current
 * level map and gives visual and sound feedback. isTriggered latches on that contact, so later
 * ones are ignored. The effect is the one timed part and hides itself through a sequence.
 */
#include "game/mechanisms/LeverButton.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/fx/SoundManager.h"
#include "game/level/LevelMap.h"
#include "game/mechanisms/TriggerableObject.h"

#include <vector>

namespace game {

void LeverButton::Describe(engine::ComponentTypeBuilder<LeverButton>& b) {
    ENGINE_FIELDS(b, type, buttonTransform, triggerListenners, buttonSprites, buttonSR, pressSFX,
                  releaseSFX, timeShowEffect, effect);
    ENGINE_METHODS(b, ClearTrigger);
    // Set as it runs; a clone of a live one carries it over.
    ENGINE_STATE(b, isTriggered);
}

// The list is rebuilt from the scene, so entries set in content are dropped. Without a parent it
// stays empty.
void LeverButton::Start() {
    bc = GetComponent<engine::BoxCollider2D>();
    triggerListenners.clear();
    engine::Transform* parent = transform->Parent();
    if (!parent) return;
    std::vector<TriggerableObject*> found;
    parent->gameObject->GetComponentsInChildren(found, true);
    for (TriggerableObject* t : found)
        if (t->type == type) triggerListenners.emplace_back(t);
}

void LeverButton::OnTriggerEnter2D(engine::Collider2D& other) {
    if (isTriggered || lastObj || !gameObject->ActiveInHierarchy()) return;
    LevelMap* map = LevelMap::Current(gameObject);
    if (!map || !map->isCollectedCard) return;
    if (!other.gameObject->CompareTag("Hero") && !other.gameObject->CompareTag("Box")) return;
    // Both latches are set before any listener runs, so a contact arriving during the calls below
    // is turned away by the first check.
    lastObj = &other;
    isTriggered = true;
    for (auto& listener : triggerListenners)
        if (auto* t = listener.Get()) t->OnActivated(gameObject);
    map->UsingCardDoor();
    if (auto* e = effect.Get()) {
        e->SetActive(true);
        // A hide still pending from an earlier run would cut the new showing short.
        StopSequence(effectSequence);
        effectSequence = StartSequence(DoShowEffect());
    }
    if (auto* sr = buttonSR.Get(); sr && !buttonSprites.empty() && buttonSprites[0])
        sr->sprite = buttonSprites[0];
    if (auto* sound = SoundManager::Instance.Get()) sound->PlaySFX(pressSFX, 1, 0);
}

engine::Sequence LeverButton::DoShowEffect() {
    co_await engine::WaitSeconds(timeShowEffect);
    if (auto* e = effect.Get()) e->SetActive(false);
}

void LeverButton::ClearTrigger() {
    if (auto* box = bc.Get()) {
        box->SetEnabled(false);
        box->SetEnabled(true);
    }
}

} // namespace game
