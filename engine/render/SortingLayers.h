#pragma once

#include <string>
#include <vector>

namespace engine {

// The named sorting layers, back to front. "Default" always exists; the game's settings set
// the full list at start-up. Renderers name their layer; a name not in the list sorts as
// "Default" (with a log line from the renderer).
class SortingLayers {
public:
    // Replaces the list (back to front). "Default" is added at the front if missing.
    static void SetNames(const std::vector<std::string>& backToFront);
    static const std::vector<std::string>& Names();
    // Position in the list, or -1 when the name is unknown.
    static int IndexOf(const std::string& name);
    // Position of "Default".
    static int DefaultIndex();
    // Changes with every SetNames, so renderers can cache their index.
    static unsigned Version();
};

} // namespace engine
