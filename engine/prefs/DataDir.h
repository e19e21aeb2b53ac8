#pragma once

#include <string>

namespace engine {

// The folder that holds the player's saves and logs.
class DataDir {
public:
    // Uses `path` from now on (from --data-dir), creating it and its parents if missing.
    // Returns false (logged) when it cannot be created; the path is kept all the same, so that
    // what the user asked for is what fails, loudly, rather than another folder. An empty path
    // returns to the default.
    static bool Set(const std::string& path);
    // The folder Set, else the per-user folder of the platform, else "./data". No trailing
    // slash.
    static std::string Get();
    // Get() + "/" + name.
    static std::string File(const std::string& name);
};

} // namespace engine
