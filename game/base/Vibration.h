#pragma once

namespace game {

// Buzzes the device for feedback on impacts (a spring, a rock landing), unless the player has
// switched vibration off in the settings.
class Vibration {
public:
    // Nothing while the preference "Vibration" is 0, or for a length of 0 or less.
    static void Vibrate(int milliseconds);
};

} // namespace game
