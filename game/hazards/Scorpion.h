#pragma once

#include "engine/core/Ref.h"
#include "game/hazards/FloorWalker.h"

namespace engine {
class Collider2D;
}

namespace game {

// A scorpion: a slow walker that stings a hero it bumps into or that touches it, and treats a
// ladder in front of it as a wall. The controls stay with the player while it stings. A saw
// (a trigger tagged "Saw") kills it for the rest of the level.
class Scorpion : public FloorWalker {
public:
    static constexpr float kPace = 1;
    static constexpr float kStopPause = 1;
    static constexpr float kStingDelay = 0.2f;

    static void Describe(engine::ComponentTypeBuilder<Scorpion>& b);

    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    float TurnPace() override { return kPace; }
    const char* WalkAnimation() const override { return "walk"; }
    float StopPause() const override { return kStopPause; }
    bool WalksPastLadders() const override { return false; }
    void BumpCatch(PlayerController& hero) override;
    void TouchCatch(PlayerController& hero) override;

private:
    void Sting(PlayerController& hero, const char* animation);
    engine::Sequence DoAttack(engine::Ref<PlayerController> hero);
};

} // namespace game
