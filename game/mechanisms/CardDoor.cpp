/*
 * Lets a hero pick up a key card and can point the camera at the reader it fits. Start finds that
 * reader's position in advance; the touch hands the card's sprite to the level map, plays the
 * sound, may move the camera and removes the card from play.
 */
#include "game/mechanisms/CardDoor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/base/PrefInfo.h"
#include "game/fx/SoundManager.h"
#include "game/level/LevelMap.h"
#include "game/mechanisms/LeverButton.h"
#include "game/player/CameraShake.h"

#include <vector>

namespace game {

void CardDoor::Describe(engine::ComponentTypeBuilder<CardDoor>& b) {
    ENGINE_FIELDS(b, hero, color, sr, collectionClip);
    // Set as it runs; a clone of a live one carries it over.
    ENGINE_STATE(b, target);
}

void CardDoor::Start() {
    engine::Transform* parent = transform->Parent();
    if (!parent) return;
    std::vector<LeverButton*> readers;
    parent->gameObject->GetComponentsInChildren(readers, true);
    // The first reader of the card's colour under the same parent wins; with none, `target` keeps
    // its initial value.
    for (LeverButton* reader : readers)
        if (reader->type == color) {
            engine::Vector3 p = reader->transform->Position();
            target = {p.x, p.y};
            break;
        }
}

void CardDoor::OnTriggerEnter2D(engine::Collider2D& other) {
    if (collected) return;
    // `hero` is a mask of layers, so one card can accept several.
    if (!(engine::Layers::Mask(other.gameObject->layer) & hero)) return;
    collected = true;
    if (auto* map = LevelMap::Current(gameObject))
        map->CollectedCardDoor(sr ? sr->sprite : nullptr);
    if (auto* sound = SoundManager::Instance.Get()) sound->PlaySFX(collectionClip, 1, 0);
    if (PrefInfo::Get_MoveCam() == 1)
        if (auto* cam = CameraShake::Instance.Get()) cam->CamWarningTut(target);
    gameObject->SetActive(false);
}

} // namespace game
