#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class Sprite;
class SpriteRenderer;
} // namespace engine

namespace game {

// The marker over a hero: shown over the selected hero, and over every hero while a key card
// is carried, with the card's picture instead of its own.
class HeroIndicator : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> sr;
    // The marker's own picture, kept while a card shows.
    std::shared_ptr<const engine::Sprite> normalIndicator;
    bool isUseCard = false;

    static void Describe(engine::ComponentTypeBuilder<HeroIndicator>& b);

    // Shown for the selected hero (or while a card is carried), else hidden.
    void Show(bool selected);
    // Hidden whatever it shows (the hero died).
    void Hide();
    // The card's picture, shown; a second card over the first keeps the marker's own.
    void ShowCard(std::shared_ptr<const engine::Sprite> card);
    // The card is used: the marker's own picture again.
    void ReturnCard();
};

} // namespace game
