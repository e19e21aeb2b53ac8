#pragma once

#include "game/base/ColorType.h"

namespace engine {
class GameObject;
}

namespace game {

// What a wall lever switches: the pieces of its colour under the lever's parent (the security
// cameras). Declared here so the lever reaches them without knowing their kind.
class LeverTarget {
public:
    virtual ~LeverTarget() = default;

    // The colour of the levers that switch it.
    virtual ColorType LeverColor() const = 0;
    // Lever object `lever` was pulled, or pushed back.
    virtual void OnLeverPulled(engine::GameObject* lever) = 0;
    virtual void OnLeverPushedBack(engine::GameObject* lever) = 0;
    // Whether it is on while no lever holds it.
    virtual bool IsOnAtRest() = 0;
};

} // namespace game
