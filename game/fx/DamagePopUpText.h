#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class WorldText;
}

namespace game {

// A number that pops up in the world, holds for a second (each new SetUp restarts the hold)
// and shrinks away.
class DamagePopUpText : public engine::Component {
public:
    engine::Ref<engine::WorldText> text;
    float t = 0;
    float timer = 0;

    static void Describe(engine::ComponentTypeBuilder<DamagePopUpText>& b);

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    // "X" + multiply when multiply > 1 (just multiply when damage <= 0); otherwise "+" + damage
    // (just damage when it is not positive).
    void SetUp(int damage, int multiply = 1);
    bool IsShowing() const { return phase != Phase::Hidden; }

private:
    // The pop-up's steps, run frame by frame in Update (no sequence to allocate per pop-up).
    enum class Phase { Hidden, Growing, Holding, Shrinking };
    Phase phase = Phase::Hidden;
    float scale = 0;
};

} // namespace game
