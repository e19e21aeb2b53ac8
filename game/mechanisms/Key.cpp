#include "game/mechanisms/Key.h"

#include "engine/core/GameObject.h"
#include "game/fx/SoundManager.h"

namespace game {

void Key::Describe(engine::ComponentTypeBuilder<Key>& b) {
    ENGINE_FIELDS(b, id, sfx);
}

void Key::OnCollected(engine::GameObject*) {
    if (collected) return;
    collected = true;
    gameObject->SetActive(false);
    if (auto* sound = SoundManager::Instance.Get()) sound->PlaySFX(sfx, 1, 0);
}

} // namespace game
