#include "app/AdInputRouter.h"

#include "engine/core/Vector2.h"
#include "engine/input/InputSystem.h"
#include "engine/services/Services.h"
#include "engine/services/SimulatedAdNetwork.h"

#include <SDL.h>

namespace app {

bool RouteToAd(const SDL_Event& event) {
    auto* ad = dynamic_cast<engine::SimulatedAdNetwork*>(&engine::Services::Ads());
    if (!ad || !ad->IsShowing()) return false;
    // Screen pixels as the input system counts them: the column's, in drawable pixels.
    auto toScreen = [](uint32_t windowId, float x, float y, bool normalised) {
        engine::InputSystem* input = engine::InputSystem::Current();
        return input ? input->WindowToScreen(windowId, x, y, normalised) : engine::Vector2(x, y);
    };
    // The full-screen ad covers the game: every press and key goes to it, none to the game
    // underneath. Releases and moves pass on, so a touch held from before ends normally.
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which != SDL_TOUCH_MOUSEID)
            ad->HandlePress(toScreen(event.button.windowID, float(event.button.x),
                                     float(event.button.y), false));
        return true;
    case SDL_FINGERDOWN:
        ad->HandlePress(toScreen(event.tfinger.windowID, event.tfinger.x, event.tfinger.y, true));
        return true;
    case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)
            ad->HandleBack();
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
        if (event.cbutton.button == SDL_CONTROLLER_BUTTON_B ||
            event.cbutton.button == SDL_CONTROLLER_BUTTON_BACK)
            ad->HandleBack();
        return true;
    default:
        return false;
    }
}

} // namespace app
