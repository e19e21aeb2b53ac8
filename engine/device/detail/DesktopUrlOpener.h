#pragma once

#include "engine/device/UrlOpener.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

// SDL_OpenURL (the desktop's own opener, started directly, never through a shell). Headless
// runs and tests switch launching off: the URL is then only logged and remembered.
class DesktopUrlOpener : public UrlOpener {
public:
    using Launch = std::function<bool(const std::string& url)>;

    DesktopUrlOpener();
    // A replacement for SDL_OpenURL (tests).
    explicit DesktopUrlOpener(Launch launch);

    void SetLaunching(bool value) { launching = value; }
    bool Open(const SafeUrl& url) override;
    // Every URL asked for, in order.
    const std::vector<std::string>& Opened() const { return opened; }

private:
    Launch launch;
    bool launching = true;
    std::vector<std::string> opened;
};

} // namespace engine
