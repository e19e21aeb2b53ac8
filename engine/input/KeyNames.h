#pragma once

#include <string>
#include <string_view>

namespace engine {

// Keys are named as content and game code write them: keyboard keys by their usual names
// ("Escape", "Space", "Left", "Return", "A", "F1"), controller buttons as "PadA", "PadB",
// "PadX", "PadY", "PadBack", "PadStart", "PadGuide", "PadLeftShoulder", "PadRightShoulder",
// "PadLeftStick", "PadRightStick", "PadUp", "PadDown", "PadLeft", "PadRight" (the left stick
// presses the d-pad), and the right stick's four directions as "PadLookUp", "PadLookDown",
// "PadLookLeft", "PadLookRight". Names compare without regard to case. Codes are stable for a
// run only; store names.
namespace KeyNames {

constexpr int kUnknown = 0;
// Controller buttons live above every keyboard code.
constexpr int kPadBase = 0x7f000000;

// The code of a key name; kUnknown for a name no key has.
int ToCode(std::string_view name);
// The name of a code, as ToCode reads it back; empty for kUnknown.
std::string ToName(int code);
// The code of a controller button by SDL's button number.
constexpr int PadButton(int sdlButton) {
    return kPadBase + sdlButton;
}
// The right stick pushed up, down, left, right (0 to 3), past SDL's button numbers.
constexpr int kPadLookBase = kPadBase + 64;
constexpr int PadLook(int direction) {
    return kPadLookBase + direction;
}

} // namespace KeyNames
} // namespace engine
