#include "engine/prefs/SqlitePrefStore.h"

#include "engine/core/Log.h"
#include "engine/prefs/detail/FallbackPrefStore.h"

#include <sqlite3.h>

#include <cfloat>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <thread>
#include <unistd.h>

namespace engine {

namespace {

namespace fs = std::filesystem;

// Positions in SqlitePrefStore::Statements.
enum Statement { Select, Exists, Store, Delete, DeleteEverything, SelectAll, StatementCount };

// Must stay in the order of enum Statement, whose values index it. Adding a statement also means
// raising the array size in the header, or the call to TryOpen no longer compiles.
constexpr const char* statementText[StatementCount] = {
    "SELECT type, value FROM prefs WHERE key = ?1",
    "SELECT 1 FROM prefs WHERE key = ?1",
    "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)",
    "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs",
    "SELECT key, type, value FROM prefs ORDER BY key",
};

// The value column has no declared type, so SQLite keeps ints as integers and floats as reals.
constexpr const char* createTable = "CREATE TABLE IF NOT EXISTS prefs ("
                                    "key TEXT PRIMARY KEY NOT NULL, "
                                    "type TEXT NOT NULL CHECK (type IN ('int', 'float', 'text')), "
                                    "value) WITHOUT ROWID";

enum class OpenResult { Opened, Unreadable, Unavailable, Busy };

// Only what SQLite itself reports as a damaged or foreign file: the moment or the folder
// (locked, unopenable, not permitted, read-only, disk full, out of memory) leave the file alone,
// since the progress in it is fine and the next attempt may succeed.
bool MeansDamaged(int code) {
    switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
        return true;
    default:
        return false;
    }
}

bool MeansBusy(int code) {
    return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
}

// A journal or shared-memory file left read-only beside a writable store (by a run on a store
// that was read-only then) makes every later write fail: give it back its owner's write right.
void MendCompanionFiles(const std::string& path) {
    if (access(path.c_str(), W_OK) != 0) return;
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string companion = path + suffix;
        if (access(companion.c_str(), F_OK) != 0 || access(companion.c_str(), W_OK) == 0) continue;
        std::error_code ec;
        fs::permissions(companion, fs::perms::owner_read | fs::perms::owner_write,
                        fs::perm_options::add, ec);
        if (ec || access(companion.c_str(), W_OK) != 0)
            Log::Error("prefs: ", companion, " is read-only and cannot be made writable",
                       ec ? ": " + ec.message() : std::string());
        else
            Log::Warning("prefs: ", companion, " was read-only; made it writable again");
    }
}

// The connection's own message is more specific than the general text for the code, but `db` is
// null when SQLite could not even allocate a connection.
std::string Reason(sqlite3* db, int code) {
    std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return reason + " (code " + std::to_string(code) + ")";
}

// Runs a statement that yields at most one text row; `firstColumn` receives it.
int QueryText(sqlite3* db, const char* sql, std::string& firstColumn) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    // After a failed prepare `s` is still null, so there is nothing to finalize.
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(s, 0);
        // Copied here because finalizing the statement frees the column's text.
        firstColumn = text ? reinterpret_cast<const char*>(text) : "";
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        // No row is success too, and leaves `firstColumn` unchanged.
        rc = SQLITE_OK;
    }
    sqlite3_finalize(s);
    return rc;
}

void Finalize(std::array<sqlite3_stmt*, StatementCount>& statements) {
    for (sqlite3_stmt*& s : statements) {
        sqlite3_finalize(s);
        s = nullptr;
    }
}

OpenResult TryOpenOnce(const std::string& path, sqlite3*& db,
                       std::array<sqlite3_stmt*, StatementCount>& statements, std::string& reason,
                       int busyMs) {
    db = nullptr;
    statements.fill(nullptr);
    auto close = [&] {
        Finalize(statements);
        sqlite3_close_v2(db);
        db = nullptr;
    };
    auto fail = [&](int code) {
        reason = Reason(db, code);
        close();
        return MeansBusy(code)      ? OpenResult::Busy
               : MeansDamaged(code) ? OpenResult::Unreadable
                                    : OpenResult::Unavailable;
    };

    // Never a FIFO or a device: opening one may block for ever or read endless bytes.
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    if (!ec && status.type() != fs::file_type::regular) {
        reason = "not a regular file";
        return OpenResult::Unavailable;
    }
    MendCompanionFiles(path);

    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyMs);
    // A file it may only read is opened read-only without a word; go no further, or the
    // journal files made for reading it are read-only too and stay so for later runs.
    if (sqlite3_db_readonly(db, "main") == 1) {
        close();
        reason = "the file is read-only";
        return OpenResult::Unavailable;
    }

    // The first statement reads the file: a file that is no database fails here.
    std::string mode;
    if ((rc = QueryText(db, "PRAGMA journal_mode = WAL", mode)) != SQLITE_OK) return fail(rc);
    if (mode != "wal")
        Log::Warning("prefs: ", path, " cannot use WAL (journal mode ", mode,
                     "); writes stay durable but slower");
    // With WAL, NORMAL may lose the last writes on a power cut; FULL syncs every commit.
    if ((rc = sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr)) !=
        SQLITE_OK)
        return fail(rc);

    std::string check;
    if ((rc = QueryText(db, "PRAGMA quick_check", check)) != SQLITE_OK) return fail(rc);
    if (check != "ok") {
        fail(SQLITE_CORRUPT);
        for (char& c : check)
            if (c == '\n') c = ' ';
        reason = "integrity check failed: " + check;
        return OpenResult::Unreadable;
    }

    if ((rc = sqlite3_exec(db, createTable, nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(rc);
    for (int i = 0; i < StatementCount; ++i) {
        rc = sqlite3_prepare_v3(db, statementText[i], -1, SQLITE_PREPARE_PERSISTENT, &statements[i],
                                nullptr);
        // A table of another shape: a foreign file, kept aside like a damaged one.
        if ((rc & 0xff) == SQLITE_ERROR) {
            fail(rc);
            return OpenResult::Unreadable;
        }
        if (rc != SQLITE_OK) return fail(rc);
    }
    // Take the write lock once, so a store that cannot be written (a read-only journal, a
    // folder without write permission) fails here and not at the first win.
    if ((rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(rc);
    if ((rc = sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(rc);
    return OpenResult::Opened;
}

// As TryOpenOnce, again and again while another connection holds the file: SQLite does not wait
// on a busy file everywhere (a store being created, its journal mode being changed), so
// first opens at the same moment would otherwise fail at once with "database is locked".
OpenResult TryOpen(const std::string& path, sqlite3*& db,
                   std::array<sqlite3_stmt*, StatementCount>& statements, std::string& reason,
                   int busyMs) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(busyMs);
    std::chrono::milliseconds pause(2);
    for (;;) {
        OpenResult result = TryOpenOnce(path, db, statements, reason, busyMs);
        if (result != OpenResult::Busy || Clock::now() >= deadline) return result;
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
}

// SQLite reads `name` as a URI path: the characters that would end or escape it are escaped.
std::string UriPath(const std::string& name) {
    std::string out;
    for (char c : name) {
        if (c == '%' || c == '?' || c == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

// Local time to the second, 15 characters. Two calls within a second give the same text, which is
// why MoveAside adds a counter.
std::string TimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Looks at the link itself, so a dangling symbolic link exists. Any error in looking counts as not
// existing.
bool PathExists(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

// Renames the store and its WAL and shared-memory files out of the way, keeping them for
// inspection (the moved file opens with its own WAL). Returns the new name, or empty with
// `error` set. A WAL left beside a fresh store would be replayed into it, so every part must
// go.
std::string MoveAside(const std::string& path, std::string& error) {
    const std::string base = path + ".corrupt-" + TimeStamp();
    std::string target = base;
    // A name is free only when all three files are: if the base name is taken, it tries the base
    // with "-2", then "-3". This keeps an earlier moved store from being overwritten by the
    // rename.
    for (int n = 2;
         PathExists(target) || PathExists(target + "-wal") || PathExists(target + "-shm"); ++n)
        target = base + "-" + std::to_string(n);

    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::string from = path + suffix;
        // The WAL and shared-memory files may well be absent, for example after a clean close.
        if (!PathExists(from)) continue;
        std::error_code ec;
        fs::rename(from, target + suffix, ec);
        if (ec) {
            error = "cannot rename " + from + ": " + ec.message();
            return {};
        }
    }
    return target;
}

} // namespace

std::unique_ptr<SqlitePrefStore> SqlitePrefStore::Open(const std::string& path, int busyMs) {
    sqlite3* db = nullptr;
    Statements statements{};
    std::string reason;
    OpenResult result = TryOpen(path, db, statements, reason, busyMs);

    if (result == OpenResult::Unreadable && PathExists(path)) {
        std::string error;
        std::string moved = MoveAside(path, error);
        if (moved.empty()) {
            Log::Error("prefs: cannot use ", path, " (", reason, ") nor move it aside (", error,
                       ")");
            return nullptr;
        }
        Log::Error("prefs: cannot use ", path, " (", reason, "); moved it to ", moved,
                   " and started a fresh store");
        result = TryOpen(path, db, statements, reason, busyMs);
    }
    if (result != OpenResult::Opened) {
        Log::Error("prefs: cannot open or create ", path, ": ", reason);
        return nullptr;
    }
    return std::unique_ptr<SqlitePrefStore>(new SqlitePrefStore(path, db, statements));
}

std::unique_ptr<PrefStore> SqlitePrefStore::OpenOrMemory(const std::string& path) {
    // Retries are short: they happen while the game runs.
    constexpr int retryBusyMs = 50;
    return std::make_unique<FallbackPrefStore>(
        path, Open(path),
        [path]() -> std::unique_ptr<PrefStore> { return Open(path, retryBusyMs); },
        [path] { return ReadSnapshot(path); });
}

// Takes ownership of the connection and the statements; the destructor releases them.
SqlitePrefStore::SqlitePrefStore(std::string path, sqlite3* db, const Statements& statements)
    : path(std::move(path)), db(db), statements(statements) {}

SqlitePrefStore::~SqlitePrefStore() {
    // Statements go first: sqlite3_close_v2 keeps a connection alive until its last statement is
    // finalized.
    for (sqlite3_stmt* s : statements)
        sqlite3_finalize(s);
    sqlite3_close_v2(db);
}

namespace {

// Leaves a statement ready for its next use, whatever path the caller takes out; a reset
// also ends the read, so the WAL can be checkpointed.
class InUse {
public:
    explicit InUse(sqlite3_stmt* s) : s(s) {}
    ~InUse() {
        // The result is ignored because reset only repeats the error of the last step, which the
        // caller has already handled.
        sqlite3_reset(s);
        // Drops the pointers into the caller's text, which BindText left uncopied and which may be
        // gone after the call.
        sqlite3_clear_bindings(s);
    }
    InUse(const InUse&) = delete;
    InUse& operator=(const InUse&) = delete;

private:
    sqlite3_stmt* s;
};

// SQLITE_STATIC makes SQLite keep the pointer without copying, so `text` must live until the
// statement has been stepped and its bindings cleared.
int BindText(sqlite3_stmt* s, int index, std::string_view text) {
    // An empty view may have no data; a null pointer would bind NULL instead of "".
    return sqlite3_bind_text64(s, index, text.empty() ? "" : text.data(), text.size(),
                               SQLITE_STATIC, SQLITE_UTF8);
}

// The view points into SQLite's memory and ends with the next step or reset, so longer-lived text
// must be copied. The text is fetched before its byte count, since fetching may convert the value
// and change its length.
std::string_view ColumnText(sqlite3_stmt* s, int column) {
    const unsigned char* text = sqlite3_column_text(s, column);
    if (!text) return {};
    return {reinterpret_cast<const char*>(text),
            static_cast<size_t>(sqlite3_column_bytes(s, column))};
}

std::optional<std::int32_t> ReadInt(sqlite3_stmt* s, int column) {
    if (sqlite3_column_type(s, column) != SQLITE_INTEGER) return std::nullopt;
    sqlite3_int64 v = sqlite3_column_int64(s, column);
    // 2147483648 gives nullopt here instead of wrapping to -2147483648.
    if (v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(v);
}

// Accepts integers as well, so a stored 3 reads as 3.0f. A finite number too large for a float,
// such as 1e39, gives nullopt, while an infinity passes through.
std::optional<float> ReadFloat(sqlite3_stmt* s, int column) {
    switch (sqlite3_column_type(s, column)) {
    case SQLITE_NULL:
        return std::numeric_limits<float>::quiet_NaN();
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: {
        double v = sqlite3_column_double(s, column);
        if (std::isfinite(v) && std::fabs(v) > FLT_MAX) return std::nullopt;
        return static_cast<float>(v);
    }
    default:
        return std::nullopt;
    }
}

std::optional<std::string> ReadText(sqlite3_stmt* s, int column) {
    // Numbers and blobs are refused rather than converted to text.
    if (sqlite3_column_type(s, column) != SQLITE_TEXT) return std::nullopt;
    return std::string(ColumnText(s, column));
}

} // namespace

// Call it under the lock and before another SQLite call on this connection, since it reports the
// connection's latest error.
void SqlitePrefStore::LogFailure(const char* what, std::string_view key) {
    Log::Error("prefs: cannot ", what, " \"", key, "\" in ", path, ": ", sqlite3_errmsg(db),
               " (code ", sqlite3_extended_errcode(db), ")");
}

// Looks the key up, compares its stored type with `asked` and lets `read` convert the value
// column. Every other outcome is nullopt, which the getters turn into their default; only a
// missing key does so without a log line.
template <typename T, typename Read>
std::optional<T> SqlitePrefStore::Find(std::string_view key, PrefType asked, Read read) {
    std::lock_guard lock(mutex);
    sqlite3_stmt* s = statements[Select];
    // Declared after the lock, so it is destroyed first and the reset still happens under the
    // mutex.
    InUse use(s);
    if (BindText(s, 1, key) != SQLITE_OK) {
        LogFailure("read", key);
        return std::nullopt;
    }
    int rc = sqlite3_step(s);
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) {
        LogFailure("read", key);
        return std::nullopt;
    }
    std::optional<PrefType> stored = ParsePrefType(ColumnText(s, 0));
    if (!stored) {
        Log::Warning("prefs: key \"", key, "\" has an unknown type \"", ColumnText(s, 0),
                     "\"; returning the default");
        return std::nullopt;
    }
    if (*stored != asked) {
        WarnTypeMismatch(key, *stored, asked);
        return std::nullopt;
    }
    std::optional<T> value = read(s, 1);
    if (!value)
        Log::Warning("prefs: key \"", key, "\" holds a value that is no valid ",
                     PrefTypeName(asked), "; returning the default");
    return value;
}

std::int32_t SqlitePrefStore::GetInt(std::string_view key, std::int32_t def) {
    return Find<std::int32_t>(key, PrefType::Int, ReadInt).value_or(def);
}

float SqlitePrefStore::GetFloat(std::string_view key, float def) {
    return Find<float>(key, PrefType::Float, ReadFloat).value_or(def);
}

std::string SqlitePrefStore::GetString(std::string_view key, std::string_view def) {
    std::optional<std::string> value = Find<std::string>(key, PrefType::Text, ReadText);
    return value ? std::move(*value) : std::string(def);
}

// The statement replaces the whole row, so a key that held a float holds an int after SetInt.
// `bindValue` receives the statement and the parameter position and returns SQLite's code.
template <typename Bind>
bool SqlitePrefStore::Put(std::string_view key, PrefType type, Bind bindValue) {
    std::lock_guard lock(mutex);
    sqlite3_stmt* s = statements[Store];
    InUse use(s);
    // The chain stops at the first failure, so the statement is stepped only with all three
    // parameters bound.
    if (BindText(s, 1, key) != SQLITE_OK ||
        sqlite3_bind_text(s, 2, PrefTypeName(type), -1, SQLITE_STATIC) != SQLITE_OK ||
        bindValue(s, 3) != SQLITE_OK || sqlite3_step(s) != SQLITE_DONE) {
        LogFailure("store", key);
        return false;
    }
    return true;
}

bool SqlitePrefStore::SetInt(std::string_view key, std::int32_t value) {
    return Put(key, PrefType::Int,
               [value](sqlite3_stmt* s, int i) { return sqlite3_bind_int(s, i, value); });
}

// Widening to double is exact, so 0.1f is stored as about 0.10000000149 and ReadFloat narrows it
// back to the same float.
bool SqlitePrefStore::SetFloat(std::string_view key, float value) {
    return Put(key, PrefType::Float, [value](sqlite3_stmt* s, int i) {
        // SQLite turns NaN into NULL anyway; say so explicitly, and read NULL back as NaN.
        return std::isnan(value) ? sqlite3_bind_null(s, i)
                                 : sqlite3_bind_double(s, i, static_cast<double>(value));
    });
}

bool SqlitePrefStore::SetString(std::string_view key, std::string_view value) {
    return Put(key, PrefType::Text,
               [value](sqlite3_stmt* s, int i) { return BindText(s, i, value); });
}

// Executes a statement whose only parameter is the key. The caller holds the mutex, and the
// statement is reset here, so the caller needs no InUse of its own.
bool SqlitePrefStore::Run(sqlite3_stmt* s, std::string_view key, const char* what) {
    InUse use(s);
    int rc = BindText(s, 1, key);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        }
    }
    if (rc != SQLITE_DONE) {
        LogFailure(what, key);
        return false;
    }
    return true;
}

// Asks only whether the row exists, so it is true even for a key whose stored value the getters
// and List reject.
bool SqlitePrefStore::HasKey(std::string_view key) {
    std::lock_guard lock(mutex);
    sqlite3_stmt* s = statements[Exists];
    InUse use(s);
    if (BindText(s, 1, key) != SQLITE_OK) return false;
    int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) LogFailure("look up", key);
    return false;
}

bool SqlitePrefStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex);
    // Deleting a missing key matches no row and still ends in SQLITE_DONE, so it returns true.
    return Run(statements[Delete], key, "delete");
}

bool SqlitePrefStore::BeginTransaction() {
    std::lock_guard lock(mutex);
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    LogFailure("begin a transaction for", "");
    return false;
}

bool SqlitePrefStore::CommitTransaction() {
    std::lock_guard lock(mutex);
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    LogFailure("commit a transaction for", "");
    // A failed commit leaves the transaction open; roll it back so later writes still land.
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

bool SqlitePrefStore::DeleteAll() {
    std::lock_guard lock(mutex);
    sqlite3_stmt* s = statements[DeleteEverything];
    InUse use(s);
    if (sqlite3_step(s) != SQLITE_DONE) {
        // There is no single key to name, so the log gets a phrase in its place.
        LogFailure("delete", "every key");
        return false;
    }
    return true;
}

namespace {

// One row of SelectAll (key, type, value) as an entry; false when the value is not readable.
bool DecodeRow(sqlite3_stmt* s, PrefEntry& entry) {
    entry.key = std::string(ColumnText(s, 0));
    std::optional<PrefType> type = ParsePrefType(ColumnText(s, 1));
    if (!type) return false;
    entry.type = *type;
    if (*type == PrefType::Int) {
        auto v = ReadInt(s, 2);
        if (v) entry.value = FormatPrefInt(*v);
        return v.has_value();
    }
    if (*type == PrefType::Float) {
        auto v = ReadFloat(s, 2);
        if (v) entry.value = FormatPrefFloat(*v);
        return v.has_value();
    }
    auto v = ReadText(s, 2);
    if (v) entry.value = std::move(*v);
    return v.has_value();
}

// Every readable row of a prepared SelectAll; the step's final code in `rc`.
std::vector<PrefEntry> ReadRows(sqlite3_stmt* s, int& rc) {
    std::vector<PrefEntry> entries;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        PrefEntry entry;
        if (DecodeRow(s, entry))
            entries.push_back(std::move(entry));
        else
            Log::Warning("prefs: skipping key \"", entry.key,
                         "\": its stored value is not readable");
    }
    return entries;
}

} // namespace

std::vector<PrefEntry> SqlitePrefStore::List() {
    std::lock_guard lock(mutex);
    sqlite3_stmt* s = statements[SelectAll];
    InUse use(s);
    int rc = SQLITE_OK;
    std::vector<PrefEntry> entries = ReadRows(s, rc);
    if (rc != SQLITE_DONE) LogFailure("list", "every key");
    return entries;
}

std::optional<std::vector<PrefEntry>> SqlitePrefStore::ReadSnapshot(const std::string& path) {
    std::error_code ec;
    if (fs::status(path, ec).type() != fs::file_type::regular) return std::nullopt;
    // Immutable: no lock taken and no journal file made, so a read-only store stays untouched
    // (writes still in its journal are not seen).
    const std::string uri = "file:" + UriPath(path) + "?immutable=1";
    sqlite3* db = nullptr;
    std::optional<std::vector<PrefEntry>> entries;
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, statementText[SelectAll], -1, &s, nullptr) == SQLITE_OK) {
            int rc = SQLITE_OK;
            std::vector<PrefEntry> rows = ReadRows(s, rc);
            if (rc == SQLITE_DONE) entries = std::move(rows);
        }
        sqlite3_finalize(s);
    }
    sqlite3_close_v2(db);
    return entries;
}

std::string SqlitePrefStore::IntegrityCheck(const std::string& path) {
    sqlite3* db = nullptr;
    std::string result;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, 3000);
        rc = QueryText(db, "PRAGMA integrity_check", result);
    }
    if (rc != SQLITE_OK) result = Reason(db, rc);
    sqlite3_close_v2(db);
    return result;
}

} // namespace engine
