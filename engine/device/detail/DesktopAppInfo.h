#pragma once

#include "engine/device/AppInfo.h"

namespace engine {

// The version the build was made with; no other apps are known; quitting ends the loop.
class DesktopAppInfo : public AppInfo {
public:
    std::string Version() const override;
    bool IsAppInstalled(std::string_view) const override { return false; }
    void RequestQuit() override;
    bool QuitRequested() const override { return quit; }

private:
    bool quit = false;
};

} // namespace engine
