#include "game/mechanisms/Key.h"

#include "engine/core/EventChannel.h"
#include "engine/core/GameObject.h"
#include "game/base/GameEvents.h"
#include "game/fx/SoundManager.h"
#include "game/player/PlayerController.h"

namespace game {

void Key::Describe(engine::ComponentTypeBuilder<Key>& b) {
    ENGINE_FIELDS(b, id, sfx);
}

void Key::OnHeroEnter(PlayerController& hero, engine::Collider2D&) {
    // The flag first: a second collider of the same hero in the same step finds it set.
    if (hero.isDead || collected || id != hero.id) return;
    hero.collectedKey = hero.id;
    OnCollected(hero.gameObject);
    engine::EventChannel<KeyTaken>::Raise({id, transform, hero.gameObject});
}

void Key::OnCollected(engine::GameObject*) {
    if (collected) return;
    collected = true;
    gameObject->SetActive(false);
    if (auto* sound = SoundManager::Instance.Get()) sound->PlaySFX(sfx, 1, 0);
}

} // namespace game
