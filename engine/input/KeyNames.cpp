/*
 * Turns key names into codes and back, trying two small tables of controller names first and
 * leaving the rest to SDL's keyboard names. ToCode and ToName share the tables, and an entry's
 * index is its offset from kPadBase or kPadLookBase, so reordering a table changes what the codes
 * mean.
 */
#include "engine/input/KeyNames.h"

#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_stdinc.h>

#include <array>
#include <cstring>

namespace engine::KeyNames {

namespace {
// In SDL's button order (SDL_CONTROLLER_BUTTON_A ...).
constexpr std::array<const char*, 15> kPadNames = {"PadA",
                                                   "PadB",
                                                   "PadX",
                                                   "PadY",
                                                   "PadBack",
                                                   "PadGuide",
                                                   "PadStart",
                                                   "PadLeftStick",
                                                   "PadRightStick",
                                                   "PadLeftShoulder",
                                                   "PadRightShoulder",
                                                   "PadUp",
                                                   "PadDown",
                                                   "PadLeft",
                                                   "PadRight"};

// Order matches PadLook: 0 up, 1 down, 2 left, 3 right.
constexpr std::array<const char*, 4> kLookNames = {"PadLookUp", "PadLookDown", "PadLookLeft",
                                                   "PadLookRight"};

bool SameName(std::string_view a, const char* b) {
    // The length test keeps "PadLeft" from matching "PadLeftStick", and keeps the comparison
    // inside a view that may have no terminator.
    size_t n = std::strlen(b);
    return a.size() == n && SDL_strncasecmp(a.data(), b, n) == 0;
}
} // namespace

int ToCode(std::string_view name) {
    if (name.empty()) return kUnknown;
    for (size_t i = 0; i < kPadNames.size(); ++i)
        if (SameName(name, kPadNames[i])) return PadButton(int(i));
    for (size_t i = 0; i < kLookNames.size(); ++i)
        if (SameName(name, kLookNames[i])) return PadLook(int(i));
    // SDL calls this key "Return", so "Enter" is an extra spelling; ToName gives back "Return".
    if (SameName(name, "Enter")) return SDLK_RETURN;
    // SDL wants a terminated string; key names are short.
    char buffer[64];
    // At most 63 characters fit beside the terminator; a longer name counts as unknown.
    if (name.size() >= sizeof buffer) return kUnknown;
    std::memcpy(buffer, name.data(), name.size());
    buffer[name.size()] = 0;
    SDL_Keycode code = SDL_GetKeyFromName(buffer);
    return code == SDLK_UNKNOWN ? kUnknown : int(code);
}

std::string ToName(int code) {
    if (code == kUnknown) return {};
    // The higher range goes first, since stick codes are above kPadBase too. kPadBase + 11 fails
    // this test and becomes "PadUp" below; a number past its table's end gives an empty name.
    if (code >= kPadLookBase) {
        int direction = code - kPadLookBase;
        return direction < int(kLookNames.size()) ? kLookNames[direction] : std::string();
    }
    if (code >= kPadBase) {
        int button = code - kPadBase;
        return button < int(kPadNames.size()) ? kPadNames[button] : std::string();
    }
    return SDL_GetKeyName(SDL_Keycode(code));
}

} // namespace engine::KeyNames
