#pragma once

// For the content readers' .cpp files only: it brings in the JSON library, for the loaders
// that walk a document's values themselves.
#include "engine/content/JsonReader.h"

#include <nlohmann/json.hpp>

namespace engine::json {

using Json = nlohmann::ordered_json;

struct Access {
    static const Json* Raw(const Reader& r) { return static_cast<const Json*>(r.node); }
    static Reader Wrap(const Json& j, const Reader& sameDocument) {
        return Reader(&j, sameDocument.doc);
    }
};

} // namespace engine::json
