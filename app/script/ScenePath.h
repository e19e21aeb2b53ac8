#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace app {

// Scene paths as scripts write them: the names from a root object down, joined by "/"
// ("Canvas/Home/Play").
class ScenePath {
public:
    // The object at a path, active or not; null when none. The first root of that name that
    // holds the rest of the path wins.
    static engine::GameObject* Find(const std::string& path);
    static std::string Of(const engine::GameObject* object);
};

} // namespace app
