#pragma once

union SDL_Event;

namespace app {

// While the simulated ad network shows a full-screen ad, a press or key of the platform
// belongs to the ad (its close button, the back key), not to the game under it. True when the
// event was taken; the program's event loop then keeps it from the input system.
bool RouteToAd(const SDL_Event& event);

} // namespace app
