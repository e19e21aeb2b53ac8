#pragma once

#include <string_view>

namespace engine {
class Collider2D;
class GameObject;
} // namespace engine

namespace game {

class PlayerController;

// What a piece of a level does when a hero's body meets one of its triggers: a key is taken, a
// door lets its hero home, water drowns the heroes it does not spare. The mechanism or hazard
// implements it on its component, so the hero asks it instead of knowing every kind of piece;
// the trigger's tag ("Key", "Door", "Water") stays the data that picks the reaction.
class HeroContact {
public:
    virtual ~HeroContact() = default;

    // True for the tag of the triggers this component answers for.
    virtual bool ReactsTo(std::string_view tag) const = 0;
    // `hero` came into `area`; called for a dead hero too, which most reactions ignore.
    virtual void OnHeroEnter(PlayerController& hero, engine::Collider2D& area) = 0;
    // `hero`, alive, left `area`.
    virtual void OnHeroExit(PlayerController&, engine::Collider2D&) {}

    // The reaction for a trigger's object: the first component, on it or the nearest object
    // above it, that answers for the object's tag; null when none does.
    static HeroContact* Find(const engine::GameObject& object);
};

} // namespace game
