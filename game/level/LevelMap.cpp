/*
 * Keeps one hidden layout template per level and builds each attempt as a copy of it. Attach takes
 * the template on its first call, then clones, names and wakes a copy, which becomes content.
 * MakeClone instead copies the live content as it stands and keeps that copy hidden. The rest
 * holds the attempt's state: whether it is over, and whether a key card is carried, which is
 * announced through event channels.
 */
#include "game/level/LevelMap.h"

#include "engine/content/Resources.h"
#include "engine/core/EventChannel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "game/base/GameEvents.h"

#include <string>

namespace game {

void LevelMap::Describe(engine::ComponentTypeBuilder<LevelMap>& b) {
    ENGINE_FIELDS(b, mission, missionLevel, dynamicObj, dynamicContent, next, indicatorSprite,
                  canPlaySFX);
    ENGINE_METHODS(b, Finish, Lose, Check, Show, Active, Deactive, ShowHint, MakeClone,
                   UsingCardDoor, ResetPlaySFX);
    // Set as it runs; a clone of a live one carries it over.
    ENGINE_STATE(b, level, tempMap);
}

void LevelMap::Start() {
    // t counts the copies Attach has made, so zero with no content means that no attempt has been
    // built yet.
    if (t == 0 && !content) {
        engine::Log::Debug("LEVELMAP ", gameObject->name, ": opened on its own, setting up");
        SetUp(level);
    }
}

void LevelMap::TakeTemplate() {
    if (transform->ChildCount() == 0) {
        engine::Log::Error("LevelMap ", gameObject->name, ": no layout (the first child) to play");
        return;
    }
    engine::GameObject* first = transform->GetChild(0)->gameObject;
    first->SetActive(false);
    tempMap = first;
}

void LevelMap::Attach(engine::GameObject*) {
    // The template is taken once and remembered in tempMap; later attempts clone the same object.
    if (!tempMap) TakeTemplate();
    engine::GameObject* source = tempMap.Get();
    if (!source) return;
    // The template is hidden, so the copy is built asleep and wakes only once it is named.
    engine::GameObject* copy = engine::Instantiate(source, transform);
    if (!copy) return;
    // The counter moves on after naming, so the first attempt is "map0" and the second "map1".
    copy->name = "map" + std::to_string(t);
    ++t;
    copy->SetActive(true);
    content = copy;
    isAttached = true;
}

void LevelMap::Init() {
    isInit = true;
}

// Finish and Lose set the same flag, so isFinished tells only that the attempt is over, not how.
// SelectionHandler reads it to ignore later taps.
void LevelMap::Finish() {
    if (!isFinished) isFinished = true;
}

void LevelMap::Lose() {
    if (!isFinished) isFinished = true;
}

void LevelMap::SetUp(int newLevel) {
    engine::Log::Debug("SETUP ", gameObject->name);
    level = newLevel;
    Show();
}

void LevelMap::Show() {
    gameObject->SetActive(true);
}

void LevelMap::Deactive() {
    engine::Log::Debug("DEACTIVE LEVELMAP: ", gameObject->name);
    gameObject->SetActive(false);
}

void LevelMap::MakeClone() {
    if (auto* old = cloneMap.Get()) engine::Destroy(old);
    if (auto* old = cloneDynamicObj.Get()) engine::Destroy(old);
    // Emptied before copying, so a missing source leaves an empty reference instead of one to a
    // destroyed clone.
    cloneMap.Reset();
    cloneDynamicObj.Reset();
    if (auto* source = content.Get()) {
        engine::GameObject* copy = engine::Instantiate(source, transform);
        if (copy) copy->SetActive(false);
        cloneMap = copy;
    }
    if (auto* source = dynamicContent.Get()) {
        engine::GameObject* copy = engine::Instantiate(source, transform);
        if (copy) copy->SetActive(false);
        cloneDynamicObj = copy;
    }
}

void LevelMap::CollectedCardDoor(std::shared_ptr<const engine::Sprite> s) {
    indicatorSprite = std::move(s);
    isCollectedCard = true;
    // The sprite was moved out of `s` above, so the event has to take it from the member.
    engine::EventChannel<CardTaken>::Raise({indicatorSprite});
}

void LevelMap::UsingCardDoor() {
    // Cleared before the event goes out, so a listener that checks the flag already sees the card
    // as spent.
    isCollectedCard = false;
    engine::EventChannel<CardUsed>::Raise({});
}

LevelMap* LevelMap::Current(const engine::GameObject* from) {
    if (from)
        if (auto* map = from->GetComponentInParent<LevelMap>()) return map;
    return loaded.Get();
}

} // namespace game
