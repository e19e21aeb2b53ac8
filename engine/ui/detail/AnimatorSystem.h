#pragma once

#include "engine/core/EngineSystem.h"

#include <vector>

namespace engine {

class Animator;

// Advances every enabled animator once per frame, in the frame's animation phase (after
// LateUpdate, before drawing), with the frame's scaled and unscaled time.
class AnimatorSystem final : public EngineSystem {
public:
    AnimatorSystem();
    ~AnimatorSystem() override;
    static AnimatorSystem* Get();

    void Add(Animator* animator);
    void Remove(Animator* animator);

    void Animate() override;

private:
    std::vector<Animator*> animators;
    std::vector<Animator*> walking;
};

} // namespace engine
