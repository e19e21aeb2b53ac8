#pragma once

#include "engine/core/Ref.h"
#include "game/hazards/FloorWalker.h"

namespace game {

// A dog: walks at `minSpeed`, breaks into a run at `maxSpeed` after `timerChangeSpeed` seconds
// of walking, and slows down again at the first turn that long after. It bites a hero it bumps
// into or that touches it, taking the controls away while it does.
class Dog : public FloorWalker {
public:
    engine::AudioClipPtr whistleFX;
    float minSpeed = 1;
    float maxSpeed = 2;
    float timerChangeSpeed = 3;
    float timerSpeed = 0;
    float speed = 0;

    static constexpr float kStopPause = 1.5f;
    static constexpr float kCatchPause = 3;

    static void Describe(engine::ComponentTypeBuilder<Dog>& b);

    void Start() override;

protected:
    float TurnPace() override;
    const char* WalkAnimation() const override { return "run"; }
    float StopPause() const override { return kStopPause; }
    bool WalksPastLadders() const override { return true; }
    void WhileWalking() override;
    void BumpCatch(PlayerController& hero) override;
    void TouchCatch(PlayerController& hero) override;

private:
    // Turns to a hero behind it (or just turns, standing still) before biting.
    void FaceHero(PlayerController& hero);
    void Bite(PlayerController& hero, const char* animation);
    engine::Sequence DoAttack(engine::Ref<PlayerController> hero);
};

} // namespace game
