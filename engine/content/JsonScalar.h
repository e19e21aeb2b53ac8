#pragma once

// For the content readers' .cpp files only: it brings in the JSON library.
#include "engine/core/Value.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace engine {

// A JSON flag, number or text as a Value; nothing for other kinds. Unsigned numbers beyond
// the signed range become reals rather than wrap.
inline std::optional<Value> JsonScalar(const nlohmann::ordered_json& j) {
    using Kind = nlohmann::ordered_json::value_t;
    switch (j.type()) {
    case Kind::boolean:
        return Value(j.get<bool>());
    case Kind::number_integer:
        return Value(j.get<int64_t>());
    case Kind::number_unsigned: {
        uint64_t u = j.get<uint64_t>();
        if (u > uint64_t(std::numeric_limits<int64_t>::max())) return Value(double(u));
        return Value(int64_t(u));
    }
    case Kind::number_float:
        return Value(j.get<double>());
    case Kind::string:
        return Value(j.get<std::string>());
    default:
        return std::nullopt;
    }
}

} // namespace engine
