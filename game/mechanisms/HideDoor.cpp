/*
 * Lets one hero hide at a door and come out again. Entering the trigger stores the hero in
 * `player` and offers this door to OnScreenKeyHandler; CallTriggerEvent then flips `isHide`,
 * switching the eyes on and the hero's object off, or the reverse. Leaving the trigger forgets the
 * hero and withdraws the offer, unless the hero's object is inactive at that moment.
 */
#include "game/mechanisms/HideDoor.h"

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "game/base/PrefInfo.h"
#include "game/player/OnScreenKeyHandler.h"
#include "game/player/PlayerController.h"

namespace game {

void HideDoor::Describe(engine::ComponentTypeBuilder<HideDoor>& b) {
    ENGINE_FIELDS(b, type, eyeObj, playerMask, onSprite, offSprite);
    ENGINE_METHODS(b, CallTriggerEvent);
}

void HideDoor::Start() {
    if (auto* eyes = eyeObj.Get()) eyes->SetActive(false);
}

void HideDoor::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!(engine::Layers::Mask(other.gameObject->layer) & playerMask)) return;
    auto* hero = other.gameObject->GetComponentInParent<PlayerController>();
    if (!hero || hero->isDead || hero->id != type) return;
    player = hero;
    if (auto* keys = OnScreenKeyHandler::Instance.Get())
        keys->OnTriggerRemote(this, !isHide, hero->id, PrefInfo::kHideDoorTut.Get() == 0);
}

void HideDoor::OnTriggerExit2D(engine::Collider2D& other) {
    // Hiding switches the hero's object off, which can itself end the contact. Ignoring such an
    // exit keeps `player` set, so the next CallTriggerEvent can still bring the hero back.
    if (!other.gameObject->ActiveInHierarchy() || !player) return;
    if (!(engine::Layers::Mask(other.gameObject->layer) & playerMask)) return;
    auto* hero = other.gameObject->GetComponentInParent<PlayerController>();
    if (!hero || hero != player.Get()) return;
    player.Reset();
    if (auto* keys = OnScreenKeyHandler::Instance.Get()) keys->OffTriggerRemote(hero->id);
}

void HideDoor::CallTriggerEvent() {
    if (PrefInfo::kHideDoorTut.Get() == 0) PrefInfo::kHideDoorTut.Set(1);
    PlayerController* hero = player.Get();
    isHide = !isHide;
    if (isHide) {
        if (auto* eyes = eyeObj.Get()) eyes->SetActive(true);
        if (hero) {
            hero->gameObject->SetActive(false);
            engine::Vector3 p = hero->transform->Position();
            // Only x is taken from the door, so the hero comes out in line with it, at the height
            // where it went in.
            p.x = transform->Position().x;
            hero->transform->SetPosition(p);
        }
    } else {
        if (auto* eyes = eyeObj.Get()) eyes->SetActive(false);
        if (hero) hero->gameObject->SetActive(true);
    }
}

std::shared_ptr<const engine::Sprite> HideDoor::GetRemoteSprite() {
    return isHide ? offSprite : onSprite;
}

} // namespace game
