#pragma once

namespace engine {

// Short buzzes for feedback (a spring, a wheel tick). The game skips them when the player has
// switched vibration off; this only does the buzzing.
class Vibrator {
public:
    virtual ~Vibrator() = default;
    virtual void Vibrate(int milliseconds) = 0;
};

} // namespace engine
