#pragma once

#include "engine/prefs/PrefStore.h"

#include <array>
#include <memory>
#include <mutex>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The store on disk: one SQLite file in WAL mode with full sync, so a value is on disk when its
// setter returns and survives a killed app or a power cut. One statement per call, prepared
// once for the store's life; keys and values only ever travel as bound parameters.
//
// The file is readable with the sqlite3 tool: table prefs(key, type, value) with type "int",
// "float" or "text". A NaN float is kept as NULL, since SQLite has no NaN.
class SqlitePrefStore final : public PrefStore {
public:
    // Opens or creates the store at `path`, waiting up to `busyMs` while another program holds
    // it (long enough for the command line to edit the file while the game has it open). Only a
    // file that SQLite reports as damaged or foreign is renamed to
    // "<path>.corrupt-YYYYMMDD-HHMMSS" together with its -wal and -shm files, logged, and
    // replaced by a fresh store. Returns null (logged), touching nothing, when the store cannot
    // be opened or written: the folder or the file may not be written, the file is no regular
    // file, or another program holds it for longer.
    static std::unique_ptr<SqlitePrefStore> Open(const std::string& path, int busyMs = 3000);
    // As Open, but a store that cannot be used is played in memory (FallbackPrefStore), starting
    // from what can be read of it, and tried again every few seconds.
    static std::unique_ptr<PrefStore> OpenOrMemory(const std::string& path);
    // Every readable entry of the store at `path`, read without a lock and without writing
    // anything; nothing when it cannot be read.
    static std::optional<std::vector<PrefEntry>> ReadSnapshot(const std::string& path);
    // SQLite's full integrity check of the store at `path`, on a connection of its own: "ok",
    // or what it found.
    static std::string IntegrityCheck(const std::string& path);

    ~SqlitePrefStore() override;
    SqlitePrefStore(const SqlitePrefStore&) = delete;
    SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

    const std::string& Path() const { return path; }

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

    bool BeginTransaction() override;
    bool CommitTransaction() override;

private:
    // The prepared statements, one per operation (order in SqlitePrefStore.cpp).
    using Statements = std::array<sqlite3_stmt*, 6>;

    SqlitePrefStore(std::string path, sqlite3* db, const Statements& statements);

    template <typename T, typename Read>
    std::optional<T> Find(std::string_view key, PrefType asked, Read read);
    template <typename Bind> bool Put(std::string_view key, PrefType type, Bind bindValue);
    bool Run(sqlite3_stmt* statement, std::string_view key, const char* what);
    void LogFailure(const char* what, std::string_view key);

    std::string path;
    sqlite3* db;
    Statements statements;
    std::mutex mutex;
};

} // namespace engine
