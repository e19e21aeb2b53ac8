#pragma once

#include "engine/anim/Easing.h"

#include <cstdint>
#include <functional>

namespace engine {

class Tweens;

// A handle to one running tween, for setting it up right after it is made and for asking
// about it or killing it later. It reads as inactive once the tween has ended (completed or
// killed), and every call on an ended tween does nothing. Cheap to copy; keep it freely.
//
//   Tweens::Get()->Move(rig, {x, 0, 0}, 0.8f).SetDelay(0.2f).OnComplete([] { ... });
class Tween {
public:
    Tween() = default;

    // Default Ease::OutQuad.
    Tween& SetEase(Ease ease);
    // Seconds before the tween starts moving; its start value is read when the delay ends.
    Tween& SetDelay(float seconds);
    // Runs on unscaled time (keeps going at time scale 0, e.g. on a paused panel).
    Tween& SetUnscaled(bool unscaled = true);
    // Called once when the tween reaches its end (or is killed with complete = true); never
    // when it is killed without completing or its target is destroyed.
    Tween& OnComplete(std::function<void()> call);

    bool IsActive() const;
    // Ends the tween; with complete = true it first jumps to its end value and calls back.
    void Kill(bool complete = false);

private:
    friend class Tweens;
    Tween(uint32_t system, uint32_t index, uint32_t generation)
        : system(system), index(index), generation(generation) {}

    uint32_t system = 0; // serial of the Tweens instance that made it
    uint32_t index = 0;
    uint32_t generation = 0;
};

} // namespace engine
