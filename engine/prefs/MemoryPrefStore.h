#pragma once

#include "engine/prefs/PrefStore.h"

#include <map>
#include <mutex>
#include <variant>

namespace engine {

// A store that lives only as long as the object: for tests, the headless harness and as the
// fallback when no file can be written.
class MemoryPrefStore final : public PrefStore {
public:
    std::int32_t GetInt(std::string_view key, std::int32_t def = 0) override;
    float GetFloat(std::string_view key, float def = 0.0f) override;
    std::string GetString(std::string_view key, std::string_view def = {}) override;

    bool SetInt(std::string_view key, std::int32_t value) override;
    bool SetFloat(std::string_view key, float value) override;
    bool SetString(std::string_view key, std::string_view value) override;

    bool HasKey(std::string_view key) override;
    bool DeleteKey(std::string_view key) override;
    bool DeleteAll() override;

    std::vector<PrefEntry> List() override;

private:
    // Alternatives in PrefType order.
    using Value = std::variant<std::int32_t, float, std::string>;

    template <typename T> T Get(std::string_view key, PrefType type, T def);
    void Put(std::string_view key, Value value);

    std::mutex mutex;
    std::map<std::string, Value, std::less<>> values;
};

} // namespace engine
