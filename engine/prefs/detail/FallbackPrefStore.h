#pragma once

#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/PrefStore.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace engine {

// The game's store: the file while it can be used, else the values in memory. A file that
// cannot be opened, or whose write fails, is left alone and tried again now and then; when it
// opens, the changes made meanwhile are written to it. Saving() tells the game whether what it
// writes reaches the file, so the player can be told.
class FallbackPrefStore final : public PrefStore {
public:
    using Opener = std::function<std::unique_ptr<PrefStore>()>;
    // What could be read of the file that cannot be opened: the values to play on with.
    using Snapshot = std::function<std::optional<std::vector<PrefEntry>>()>;

    // `file` is the first attempt (null when it failed); `reopen` makes the later ones, at most
    // one every `retrySeconds`. `name` is the file's name in the log.
    FallbackPrefStore(std::string name, std::unique_ptr<PrefStore> file, Opener reopen,
                      Snapshot snapshot, double retrySeconds = 5.0);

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

    bool Saving() override;

    // Grouped in the file while it is used; values in memory have nothing to group.
    bool BeginTransaction() override {
        grouping = file ? file.get() : nullptr;
        return grouping ? grouping->BeginTransaction() : true;
    }
    bool CommitTransaction() override {
        PrefStore* store = grouping;
        grouping = nullptr;
        return store ? store->CommitTransaction() : true;
    }

private:
    using Clock = std::chrono::steady_clock;

    // The store that answers now: the file, or memory after a look whether the file is back.
    PrefStore& Current();
    // Sets or deletes (value empty) one key, in the file while it works, else in memory.
    bool Change(std::string_view key, std::optional<PrefEntry> entry);
    void ToMemory(const std::string& why, bool seededFromFile);
    void TryFileAgain();
    static bool Apply(PrefStore& store, const std::string& key,
                      const std::optional<PrefEntry>& entry);

    std::string name;
    std::unique_ptr<PrefStore> file; // null while playing in memory
    PrefStore* grouping = nullptr;   // the file a transaction began in
    Opener reopen;
    Clock::duration retryEvery;
    Clock::time_point nextTry{};
    MemoryPrefStore memory;
    // Whether memory started from the file's values, so its changes may overwrite the file's.
    bool seeded = false;
    // The changes since the file was lost, by key; an empty value deletes the key.
    std::map<std::string, std::optional<PrefEntry>, std::less<>> changes;
    bool clearedAll = false;
    std::recursive_mutex mutex;
};

// Writes `entry` (its value as text, as List gives it) into `store` with its own type.
bool StoreEntry(PrefStore& store, const PrefEntry& entry);

} // namespace engine
