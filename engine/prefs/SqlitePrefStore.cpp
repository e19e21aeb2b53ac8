/*
 * Keeps preferences in one SQLite table, using statements prepared once at opening. Opening tries
 * the file, moves an unusable one aside and tries once more; only a connection with every
 * statement prepared becomes a store object, which then owns both. An operation locks the mutex,
 * binds its arguments, steps its statement and lets InUse reset it before the lock is released.
 * The statements and the connection's last error are shared between threads, so operations use
 * them only under that lock.
 */
#include "engine/prefs/SqlitePrefStore.h"

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefStore.h"

#include <sqlite3.h>

#include <cfloat>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>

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

// Long enough for the command line to edit the file while the game has it open.
constexpr int busyTimeoutMs = 3000;

// Unreadable lets Open move an existing file aside; Unavailable makes it give up and leave the
// file where it is.
enum class OpenResult { Opened, Unreadable, Unavailable };

// Failures that say the file itself is unusable, as opposed to the moment or the folder
// (locked, disk full, out of memory, a healthy file made read-only), when the file must be
// left alone.
bool MeansUnreadable(int code) {
    // Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
    // 0xff is 11, SQLITE_CORRUPT.
    switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_FORMAT:
    case SQLITE_ERROR: // the schema does not fit
        return true;
    default:
        return false;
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

// Either returns Opened with `db` and all statements ready, or releases everything, leaves them
// null and sets `reason`. Open can therefore call it again with the same variables.
OpenResult TryOpen(const std::string& path, sqlite3*& db,
                   std::array<sqlite3_stmt*, StatementCount>& statements, std::string& reason) {
    db = nullptr;
    statements.fill(nullptr);
    auto fail = [&](int code) {
        // The message belongs to the connection, so it is read before the close. SQLite usually
        // hands out a connection even when opening fails, and that one needs closing as well.
        reason = Reason(db, code);
        Finalize(statements);
        sqlite3_close_v2(db);
        db = nullptr;
        return MeansUnreadable(code) ? OpenResult::Unreadable : OpenResult::Unavailable;
    };

    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyTimeoutMs);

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
    // Only the first row is read: it is "ok" for a sound file, otherwise the first problem found.
    // A newly created, empty file passes.
    if ((rc = QueryText(db, "PRAGMA quick_check", check)) != SQLITE_OK) return fail(rc);
    if (check != "ok") {
        // Called for its cleanup only. The reason it sets is replaced below, since the query
        // itself succeeded and the connection has no error to describe.
        fail(SQLITE_CORRUPT);
        for (char& c : check)
            if (c == '\n') c = ' ';
        reason = "integrity check failed: " + check;
        return OpenResult::Unreadable;
    }

    if ((rc = sqlite3_exec(db, createTable, nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(rc);
    // Preparing also checks the schema. If a foreign file already has a prefs table with other
    // columns, CREATE TABLE IF NOT EXISTS changes nothing and a statement fails here with
    // SQLITE_ERROR, which counts as unreadable.
    for (int i = 0; i < StatementCount; ++i) {
        rc = sqlite3_prepare_v3(db, statementText[i], -1, SQLITE_PREPARE_PERSISTENT, &statements[i],
                                nullptr);
        if (rc != SQLITE_OK) return fail(rc);
    }
    return OpenResult::Opened;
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

std::unique_ptr<SqlitePrefStore> SqlitePrefStore::Open(const std::string& path) {
    sqlite3* db = nullptr;
    Statements statements{};
    std::string reason;
    OpenResult result = TryOpen(path, db, statements, reason);

    // A missing folder also reports SQLITE_CANTOPEN and so counts as unreadable, but then there is
    // no file to move and Open goes on to return null.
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
        // One retry only. If the fresh file fails as well, the check below returns null.
        result = TryOpen(path, db, statements, reason);
    }
    if (result != OpenResult::Opened) {
        Log::Error("prefs: cannot open or create ", path, ": ", reason);
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<SqlitePrefStore>(new SqlitePrefStore(path, db, statements));
}

std::unique_ptr<PrefStore> SqlitePrefStore::OpenOrMemory(const std::string& path) {
    if (auto store = Open(path)) return store;
    Log::Error("prefs: keeping preferences in memory only; they will be lost when the game ends");
    return std::make_unique<MemoryPrefStore>();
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

// Reads each row by its own stored type. A row with an unknown type or an unsuitable value is
// skipped with a warning, so one bad row does not hide the others.
std::vector<PrefEntry> SqlitePrefStore::List() {
    std::lock_guard lock(mutex);
    std::vector<PrefEntry> entries;
    sqlite3_stmt* s = statements[SelectAll];
    InUse use(s);
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        std::string key(ColumnText(s, 0));
        std::optional<PrefType> type = ParsePrefType(ColumnText(s, 1));
        // For an unknown type, Text is only a placeholder: `valid` is then false and the entry is
        // dropped.
        PrefEntry entry{key, type.value_or(PrefType::Text), {}};
        bool valid = type.has_value();
        if (valid && *type == PrefType::Int) {
            auto v = ReadInt(s, 2);
            if ((valid = v.has_value())) entry.value = FormatPrefInt(*v);
        } else if (valid && *type == PrefType::Float) {
            auto v = ReadFloat(s, 2);
            if ((valid = v.has_value())) entry.value = FormatPrefFloat(*v);
        } else if (valid) {
            auto v = ReadText(s, 2);
            if ((valid = v.has_value())) entry.value = std::move(*v);
        }
        if (valid)
            entries.push_back(std::move(entry));
        else
            Log::Warning("prefs: skipping key \"", key, "\": its stored value is not readable");
    }
    // After a failure the rows read so far are still returned, so a caller cannot tell a partial
    // list from a complete one.
    if (rc != SQLITE_DONE) LogFailure("list", "every key");
    return entries;
}

} // namespace engine
