#pragma once

#include "engine/device/SafeUrl.h"

#include <string_view>

namespace engine {

// Opens store pages and share pages in the platform's browser or store. Only a SafeUrl can be
// opened; text goes through SafeUrl::FromText first.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when the platform could not open it.
    virtual bool Open(const SafeUrl& url) = 0;
    // A link from content or a remote value; false (logged) when it is not one the game builds.
    bool OpenText(std::string_view text) {
        auto url = SafeUrl::FromText(text);
        return url && Open(*url);
    }
};

} // namespace engine
