/*
 * Holds what the stores share: type names in both directions, number formatting and the warning
 * for a read with the wrong type.
 */
#include "engine/prefs/PrefStore.h"

#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

const char* PrefTypeName(PrefType type) {
    switch (type) {
    case PrefType::Int:
        return "int";
    case PrefType::Float:
        return "float";
    case PrefType::Text:
        return "text";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "?";
}

// The match is exact: "Int" or an empty name gives nullopt.
std::optional<PrefType> ParsePrefType(std::string_view name) {
    if (name == "int") return PrefType::Int;
    if (name == "float") return PrefType::Float;
    if (name == "text") return PrefType::Text;
    return std::nullopt;
}

std::string FormatPrefInt(std::int32_t value) {
    return std::to_string(value);
}

std::string FormatPrefFloat(float value) {
    // Nine significant digits identify every float exactly.
    char text[32];
    // 0.1f becomes "0.100000001"; the longest results, such as "-1.17549435e-38", fit the buffer
    // easily.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

void PrefStore::WarnTypeMismatch(std::string_view key, PrefType stored, PrefType asked) {
    Log::Warning("prefs: key \"", key, "\" holds ", PrefTypeName(stored), ", read as ",
                 PrefTypeName(asked), "; returning the default");
}

} // namespace engine
