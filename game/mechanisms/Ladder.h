#pragma once

#include "game/mechanisms/TriggerableObject.h"

namespace game {

// A retractable ladder driven by switches of its colour. Heroes climb it only while
// `canTrigger` is set.
class Ladder : public TriggerableObject {
public:
    // The behaviours are inverted: extended at rest, retracted while held.
    bool isActive = false;
    bool canTrigger = false;

    static void Describe(engine::ComponentTypeBuilder<Ladder>& b);

    bool IsActive(bool = false) override { return isActive; }
    bool IsFan() override { return false; }
    bool IsInverted() const override { return isActive; }
    void Start() override;
    void SwitchOn() override;
    void SwitchOff() override;
};

} // namespace game
