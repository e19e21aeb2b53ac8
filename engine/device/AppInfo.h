#pragma once

#include "engine/core/Event.h"

#include <string>
#include <string_view>

namespace engine {

// The running app as the platform sees it.
class AppInfo {
public:
    virtual ~AppInfo() = default;
    // "1.4.5"
    virtual std::string Version() const = 0;
    // Whether another app (by its package id) is installed; false when unknown.
    virtual bool IsAppInstalled(std::string_view packageId) const = 0;
    // Asks the platform to close the app; the loop ends after the current frame.
    virtual void RequestQuit() = 0;
    virtual bool QuitRequested() const = 0;

    // The system is short of memory: listeners drop caches. Raised by the platform layer.
    Event<> lowMemory;
};

} // namespace engine
