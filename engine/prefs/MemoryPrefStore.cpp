/*
 * Keeps preferences in a map from key to a variant, behind one mutex, with nothing written to
 * disk. A getter returns the stored value only when the variant holds the asked type; a missing
 * key gives the default silently, a different type gives it with a warning. Setters go through
 * Put, which replaces the whole variant, so a key can change type. The variant's index doubles as
 * the PrefType, which ties the order of the two together.
 */
#include "engine/prefs/MemoryPrefStore.h"

namespace engine {

// `values` compares with std::less<>, so find takes the view directly and a lookup builds no
// std::string.
template <typename T> T MemoryPrefStore::Get(std::string_view key, PrefType type, T def) {
    std::lock_guard lock(mutex);
    auto it = values.find(key);
    if (it == values.end()) return def;
    if (const T* value = std::get_if<T>(&it->second)) return *value;
    // The cast holds only while Value lists its types in PrefType order: index 1 is float and
    // PrefType::Float.
    WarnTypeMismatch(key, static_cast<PrefType>(it->second.index()), type);
    return def;
}

// Takes the mutex itself, so a caller must not hold it: std::mutex is not recursive. The key is
// copied only when it is new.
void MemoryPrefStore::Put(std::string_view key, Value value) {
    std::lock_guard lock(mutex);
    auto it = values.find(key);
    if (it == values.end())
        values.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
}

std::int32_t MemoryPrefStore::GetInt(std::string_view key, std::int32_t def) {
    return Get<std::int32_t>(key, PrefType::Int, def);
}

float MemoryPrefStore::GetFloat(std::string_view key, float def) {
    return Get<float>(key, PrefType::Float, def);
}

std::string MemoryPrefStore::GetString(std::string_view key, std::string_view def) {
    std::lock_guard lock(mutex);
    auto it = values.find(key);
    if (it == values.end()) return std::string(def);
    // The text is copied out under the lock, since another thread may replace it afterwards.
    if (const std::string* value = std::get_if<std::string>(&it->second)) return *value;
    WarnTypeMismatch(key, static_cast<PrefType>(it->second.index()), PrefType::Text);
    return std::string(def);
}

bool MemoryPrefStore::SetInt(std::string_view key, std::int32_t value) {
    Put(key, Value(std::in_place_index<0>, value));
    return true;
}

bool MemoryPrefStore::SetFloat(std::string_view key, float value) {
    Put(key, Value(std::in_place_index<1>, value));
    return true;
}

bool MemoryPrefStore::SetString(std::string_view key, std::string_view value) {
    Put(key, Value(std::in_place_index<2>, std::string(value)));
    return true;
}

bool MemoryPrefStore::HasKey(std::string_view key) {
    std::lock_guard lock(mutex);
    return values.find(key) != values.end();
}

bool MemoryPrefStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex);
    auto it = values.find(key);
    // Deleting a missing key also counts as success.
    if (it != values.end()) values.erase(it);
    return true;
}

bool MemoryPrefStore::DeleteAll() {
    std::lock_guard lock(mutex);
    values.clear();
    return true;
}

std::vector<PrefEntry> MemoryPrefStore::List() {
    std::lock_guard lock(mutex);
    std::vector<PrefEntry> entries;
    entries.reserve(values.size());
    // The map iterates in byte order of the keys, which gives List its sorted result without a
    // sort.
    for (const auto& [key, value] : values) {
        PrefEntry e{key, static_cast<PrefType>(value.index()), {}};
        if (auto* i = std::get_if<std::int32_t>(&value))
            e.value = FormatPrefInt(*i);
        else if (auto* f = std::get_if<float>(&value))
            e.value = FormatPrefFloat(*f);
        else
            e.value = std::get<std::string>(value);
        entries.push_back(std::move(e));
    }
    return entries;
}

} // namespace engine
