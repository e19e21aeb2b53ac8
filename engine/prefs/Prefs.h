#pragma once

#include "engine/prefs/PrefStore.h"

#include <memory>

namespace engine {

// The preference store the game calls, as one static facade over the current PrefStore.
// Until a store is set it is an empty in-memory store, so tests and tools need no setup.
class Prefs {
public:
    // The file the game and the command line keep preferences in, inside DataDir.
    static constexpr const char* fileName = "prefs.db";

    // Replaces the current store; null sets a fresh in-memory store.
    static void SetStore(std::unique_ptr<PrefStore> store);
    // Opens DataDir::File(fileName) (a damaged file is moved aside and replaced; one that cannot
    // be opened or written is left alone and played in memory, logged, and tried again) and
    // makes it the current store.
    static void OpenDefaultStore();
    static PrefStore& Store();

    static std::int32_t GetInt(std::string_view key, std::int32_t def = 0) {
        return Store().GetInt(key, def);
    }
    static float GetFloat(std::string_view key, float def = 0.0f) {
        return Store().GetFloat(key, def);
    }
    static std::string GetString(std::string_view key, std::string_view def = {}) {
        return Store().GetString(key, def);
    }
    static bool SetInt(std::string_view key, std::int32_t value) {
        return Store().SetInt(key, value);
    }
    static bool SetFloat(std::string_view key, float value) { return Store().SetFloat(key, value); }
    static bool SetString(std::string_view key, std::string_view value) {
        return Store().SetString(key, value);
    }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static bool DeleteKey(std::string_view key) { return Store().DeleteKey(key); }
    static bool DeleteAll() { return Store().DeleteAll(); }
    // See PrefStore::Saving: false while progress reaches no file.
    static bool Saving() { return Store().Saving(); }

    // The writes made while one lives are stored together (PrefStore::BeginTransaction).
    class Transaction {
    public:
        Transaction() : store(Store()), begun(store.BeginTransaction()) {}
        ~Transaction() {
            if (begun) store.CommitTransaction();
        }
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

    private:
        PrefStore& store;
        bool begun;
    };
};

} // namespace engine
