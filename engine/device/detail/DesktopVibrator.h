#pragma once

#include "engine/device/Vibrator.h"

namespace engine {

// Rumbles the first open game controller; without one, nothing happens.
class DesktopVibrator : public Vibrator {
public:
    static constexpr int kLongest = 2000; // ms: a runaway value must not rumble for minutes

    void Vibrate(int milliseconds) override;
    int LastMilliseconds() const { return last; }

private:
    int last = 0;
};

} // namespace engine
