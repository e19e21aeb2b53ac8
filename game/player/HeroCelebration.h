#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class PlayerController;

// A hero's celebrations, beside its PlayerController: it waves while it stands in its door
// (isJoy, which the hero's idle pose reads), and freezes into a cheer when the level is won or
// lost.
class HeroCelebration : public engine::Component {
public:
    engine::Ref<PlayerController> hero;
    bool isJoy = false;
    // Cheering since the level was won: a second win call (a prison's, then the level's) keeps
    // the cheer under way.
    bool isCheering = false;

    static void Describe(engine::ComponentTypeBuilder<HeroCelebration>& b);

    void Awake() override;

    // Waving at the door, or not.
    void Joy(bool value);
    // The level is won (lost): the hero stops and plays one of its win (lose) cheers.
    void Win();
    void Lose();
};

} // namespace game
