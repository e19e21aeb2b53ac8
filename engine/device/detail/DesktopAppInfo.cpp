#include "engine/device/detail/DesktopAppInfo.h"

#include "engine/core/Log.h"

#include <SDL.h>

namespace engine {

std::string DesktopAppInfo::Version() const {
    return TWINEXIT_VERSION;
}

void DesktopAppInfo::RequestQuit() {
    Log::Debug("Quit requested");
    quit = true;
    // A windowed loop ends on the event as if the window were closed.
    if (SDL_WasInit(SDL_INIT_EVENTS)) {
        SDL_Event event{};
        event.type = SDL_QUIT;
        SDL_PushEvent(&event);
    }
}

} // namespace engine
