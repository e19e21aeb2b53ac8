#pragma once

#include "engine/content/PrefabData.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Reads our JSON prefab and scene format (docs/content-format.md) into a PrefabData. Nested
// prefabs are loaded through Resources and expanded, their overrides applied; references are
// resolved. Bad content is logged, one line each with the file, the object path and the field,
// and left out; only text that is not JSON at all (or not a node) gives null.
class PrefabLoader {
public:
    // `source` names the content in log lines (its path under the content root).
    static std::shared_ptr<const PrefabData> FromText(std::string_view text,
                                                      const std::string& source);
    static std::shared_ptr<const PrefabData> FromFile(const std::string& file,
                                                      const std::string& source);
};

} // namespace engine
