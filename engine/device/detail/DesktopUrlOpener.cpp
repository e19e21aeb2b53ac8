/*
 * Records each requested URL, then hands it to the launch function unless launching is off, which
 * counts as success.
 */
#include "engine/device/detail/DesktopUrlOpener.h"

#include "engine/core/Log.h"

#include <SDL_error.h>
#include <SDL_misc.h>

namespace engine {

DesktopUrlOpener::DesktopUrlOpener()
    : launch([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }) {}

DesktopUrlOpener::DesktopUrlOpener(Launch launch) : launch(std::move(launch)) {}

bool DesktopUrlOpener::Open(const SafeUrl& url) {
    // Recorded before the outcome is known, so Opened also lists URLs that failed or were not
    // launched.
    opened.push_back(url.Text());
    if (!launching) {
        Log::Debug("Open URL (not launched): ", url.Text());
        return true;
    }
    Log::Debug("Open URL: ", url.Text());
    if (launch(url.Text())) return true;
    Log::Warning("Open URL failed: ", url.Text(), ": ", SDL_GetError());
    return false;
}

} // namespace engine
