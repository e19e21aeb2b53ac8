#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "game/player/HeroContact.h"

namespace engine {
class GameObject;
}

namespace game {

// A hero's exit key, lying in the level. Only the hero with the same id takes it.
class Key : public engine::Component, public HeroContact {
public:
    int id = 0;
    engine::AudioClipPtr sfx;
    // Set by the first pickup: a hero touching it with two colliders in one physics step, or
    // both heroes at once, must count it once. Pickers check it before anything else.
    bool collected = false;

    static void Describe(engine::ComponentTypeBuilder<Key>& b);

    // Trigger "Key": the hero of the same id takes it.
    bool ReactsTo(std::string_view tag) const override { return tag == "Key"; }
    void OnHeroEnter(PlayerController& hero, engine::Collider2D& area) override;

    // Hides the key and plays its sound; a second call does nothing.
    void OnCollected(engine::GameObject* hero);
};

} // namespace game
