/*
 * Tracks which objects currently hold this one on and turns changes in that list into SwitchOn or
 * SwitchOff calls, swapped for inverted objects.
 */
#include "game/mechanisms/TriggerableObject.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace game {

void TriggerableObject::Describe(engine::ComponentTypeBuilder<TriggerableObject>& b) {
    ENGINE_FIELDS(b, type);
}

void TriggerableObject::DropGone() {
    std::erase_if(triggerObjs, [](const engine::Ref<engine::GameObject>& r) { return !r; });
}

int TriggerableObject::Find(const engine::GameObject* obj) const {
    for (size_t i = 0; i < triggerObjs.size(); ++i)
        if (triggerObjs[i].Get() == obj) return int(i);
    return -1;
}

bool TriggerableObject::IsActive(bool) {
    return true;
}

void TriggerableObject::OnActivated(engine::GameObject* obj) {
    if (!obj) return;
    DropGone();
    if (Find(obj) >= 0) return;
    triggerObjs.emplace_back(obj);
    if (!IsTriggered()) return;
    // Reached for each new holder, not just the first, so the switch methods must bear being
    // called again while already in that state.
    if (IsInverted())
        SwitchOff();
    else
        SwitchOn();
}

void TriggerableObject::OnReleased(engine::GameObject* obj) {
    if (!obj) return;
    int index = Find(obj);
    if (index < 0) return;
    triggerObjs.erase(triggerObjs.begin() + index);
    // Purged only after the erase, because removing entries earlier would shift `index`. A
    // destroyed holder therefore cannot keep the object on.
    DropGone();
    if (IsTriggered()) return;
    if (IsInverted())
        SwitchOn();
    else
        SwitchOff();
}

} // namespace game
