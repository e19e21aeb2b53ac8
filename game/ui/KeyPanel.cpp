#include "game/ui/KeyPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

void KeyPanel::Describe(engine::ComponentTypeBuilder<KeyPanel>& b) {
    b.Field("keys", &KeyPanel::keys);
    b.Method("SetUp", &KeyPanel::SetUp).Method("SetActive", &KeyPanel::SetActive);
}

void KeyPanel::Awake() {
    ClaimInstance(this);
}

void KeyPanel::OnDestroy() {
    ReleaseInstance(this);
}

engine::Transform* KeyPanel::GetTarget(int index) const {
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
