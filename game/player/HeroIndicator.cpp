/*
 * Switches a hero's marker object on and off and swaps its sprite while a card is carried; with sr
 * unset, nothing is drawn or hidden.
 */
#include "game/player/HeroIndicator.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

namespace {
void SetObjectActive(engine::GameObject* object, bool active) {
    if (object && object->ActiveSelf() != active) object->SetActive(active);
}
} // namespace

void HeroIndicator::Describe(engine::ComponentTypeBuilder<HeroIndicator>& b) {
    ENGINE_FIELDS(b, sr, normalIndicator);
    ENGINE_STATE(b, isUseCard);
}

void HeroIndicator::Show(bool selected) {
    if (auto* marker = sr.Get()) SetObjectActive(marker->gameObject, isUseCard || selected);
}

void HeroIndicator::Hide() {
    if (auto* marker = sr.Get()) SetObjectActive(marker->gameObject, false);
}

void HeroIndicator::ShowCard(std::shared_ptr<const engine::Sprite> card) {
    auto* marker = sr.Get();
    if (!marker) return;
    // Saved for the first card alone, since with a second one the sprite is already a card's.
    // ReturnCard puts it back but leaves the marker shown until Show decides again.
    if (!isUseCard) normalIndicator = marker->sprite;
    isUseCard = true;
    marker->sprite = std::move(card);
    SetObjectActive(marker->gameObject, true);
}

void HeroIndicator::ReturnCard() {
    if (!isUseCard) return;
    isUseCard = false;
    if (auto* marker = sr.Get()) marker->sprite = normalIndicator;
}

} // namespace game
