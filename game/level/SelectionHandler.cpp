/*
 * Turns a press on a choice target into a verdict for its level map. Both pointer handlers lead to
 * Select, whose isSelected guard makes a press that arrives by both routes count once.
 */
#include "game/level/SelectionHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/level/LevelMap.h"

namespace game {

void SelectionHandler::Describe(engine::ComponentTypeBuilder<SelectionHandler>& b) {
    ENGINE_FIELDS(b, isCorrect, mark);
    ENGINE_METHODS(b, Select);
}

void SelectionHandler::Select() {
    if (isSelected) return;
    LevelMap* map = LevelMap::loaded.Get();
    // A level opened on its own has no manager: the map it belongs to.
    if (!map) map = GetComponentInParent<LevelMap>();
    if (!map) {
        engine::Log::Warning("SelectionHandler ", gameObject->name, ": no level map to tell");
        return;
    }
    // Returns before isSelected and the mark are touched, so a tap after the end leaves no trace.
    if (map->isFinished) return;
    isSelected = true;
    if (auto* shown = mark.Get()) shown->SetActive(true);
    // Check is empty in LevelMap itself, so a correct choice has an effect only in a map type that
    // overrides it.
    if (isCorrect)
        map->Check();
    else
        map->Lose();
}

void SelectionHandler::OnPointerPressWorld(const engine::PointerEventData&) {
    Select();
}

void SelectionHandler::OnPointerDown(const engine::PointerEventData&) {
    Select();
}

} // namespace game
