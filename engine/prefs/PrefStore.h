#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The three kinds of value a key can hold. A key is read with the kind it was written with.
enum class PrefType { Int, Float, Text };

// "int", "float" or "text": the names the command line and the file use.
const char* PrefTypeName(PrefType type);
std::optional<PrefType> ParsePrefType(std::string_view name);

// A value as text: ints in decimal, floats with enough digits to read back the same bits.
std::string FormatPrefInt(std::int32_t value);
std::string FormatPrefFloat(float value);

struct PrefEntry {
    std::string key;
    PrefType type = PrefType::Int;
    std::string value; // formatted as above; text values as they are
};

// The key-value preference store. Every write is visible to the next read at once and, for a
// file store, on disk when the call returns; there is no save call. Reading a key with another
// type than it holds returns the default and logs a warning. Setters return false when the
// value could not be stored (logged).
class PrefStore {
public:
    virtual ~PrefStore() = default;

    virtual std::int32_t GetInt(std::string_view key, std::int32_t def = 0) = 0;
    virtual float GetFloat(std::string_view key, float def = 0.0f) = 0;
    virtual std::string GetString(std::string_view key, std::string_view def = {}) = 0;

    virtual bool SetInt(std::string_view key, std::int32_t value) = 0;
    virtual bool SetFloat(std::string_view key, float value) = 0;
    virtual bool SetString(std::string_view key, std::string_view value) = 0;

    virtual bool HasKey(std::string_view key) = 0;
    virtual bool DeleteKey(std::string_view key) = 0;
    virtual bool DeleteAll() = 0;

    // Every entry, sorted by key (byte order).
    virtual std::vector<PrefEntry> List() = 0;

    // False while what is written reaches no file though it should (the file could not be
    // opened or written, and the values are kept in memory meanwhile). A store meant to live
    // in memory says true.
    virtual bool Saving() { return true; }

    // Writes between Begin and Commit reach the file together or not at all, so a kill between
    // two related writes (a grant and the record of it) can lose neither alone. Not nested; a
    // store without files has nothing to group.
    virtual bool BeginTransaction() { return true; }
    virtual bool CommitTransaction() { return true; }

protected:
    static void WarnTypeMismatch(std::string_view key, PrefType stored, PrefType asked);
};

} // namespace engine
