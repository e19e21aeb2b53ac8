#pragma once

#include "engine/prefs/Prefs.h"

#include <cstdint>
#include <string>

namespace game {

// A fixed preference key with the default its reads return, so the text and the default are
// written once and every reader agrees on both.
struct IntPrefKey {
    const char* key;
    std::int32_t def;

    std::int32_t Get() const { return engine::Prefs::GetInt(key, def); }
    void Set(std::int32_t value) const { engine::Prefs::SetInt(key, value); }
    // A flag counts as set when it reads exactly 1.
    bool IsSet() const { return Get() == 1; }
};

struct TextPrefKey {
    const char* key;
    const char* def;

    std::string Get() const { return engine::Prefs::GetString(key, def); }
    void Set(const std::string& value) const { engine::Prefs::SetString(key, value); }
};

} // namespace game
