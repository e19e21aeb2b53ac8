#pragma once

#include "game/mechanisms/TriggerableObject.h"
#include "game/player/HeroContact.h"

namespace game {

// A retractable ladder driven by switches of its colour. Heroes climb it only while
// `canTrigger` is set.
class Ladder : public TriggerableObject, public HeroContact {
public:
    // The behaviours are inverted: extended at rest, retracted while held.
    bool isActive = false;
    bool canTrigger = false;

    static void Describe(engine::ComponentTypeBuilder<Ladder>& b);

    // Trigger "Ladder": a hero, alive or not, may climb it while it can be triggered.
    bool ReactsTo(std::string_view tag) const override { return tag == "Ladder"; }
    void OnHeroEnter(PlayerController& hero, engine::Collider2D& area) override;

    bool IsActive(bool = false) override { return isActive; }
    bool IsFan() override { return false; }
    bool IsInverted() const override { return isActive; }
    void Start() override;
    void SwitchOn() override;
    void SwitchOff() override;
};

} // namespace game
