/*
 * Caps the requested time, remembers it, and rumbles the first open controller that accepts it.
 */
#include "engine/device/detail/DesktopVibrator.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

void DesktopVibrator::Vibrate(int milliseconds) {
    if (milliseconds <= 0) return;
    // Stored before SDL is checked, so LastMilliseconds works without a controller; 5000 is stored
    // as 2000, while zero leaves the previous value.
    last = std::min(milliseconds, kLongest);
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        // Only a controller someone opened (the input system does) can rumble.
        SDL_GameController* controller =
            SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
        if (controller && SDL_GameControllerRumble(controller, 0x6000, 0x6000, Uint32(last)) == 0)
            return;
    }
}

} // namespace engine
