#include "ScratchDir.h"

#include "engine/core/Log.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "support/ChildProcess.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using engine::SqlitePrefStore;
using testing_support::RunInChild;

class SqlitePrefStoreTest : public ::testing::Test {
protected:
    prefs_test::ScratchDir dir;
    const std::string path = dir.File("prefs.db");

    // Matches by prefix, so a "-wal" file that was moved along is listed too.
    std::vector<std::string> MovedAside() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.path)) {
            std::string name = entry.path().filename().string();
            if (name.rfind("prefs.db.corrupt-", 0) == 0) names.push_back(name);
        }
        // Directory order is unspecified. After sorting, a name comes before the same name with
        // "-wal" added, so the first entry is the moved store and not its journal.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(SqlitePrefStoreTest, EveryWriteSurvivesAProcessKilledRightAfterItReturns) {
    {
        // GemCheck must exist beforehand, or its deletion in the child would prove nothing. The
        // block closes the store before the fork, because an open SQLite connection must not be
        // carried into a child process.
        auto store = SqlitePrefStore::Open(path);
        ASSERT_NE(store, nullptr);
        store->SetInt("Coin", 1);
        store->SetInt("GemCheck", 1);
    }
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // No return into the test framework from here: the child ends by SIGKILL or _exit.
        auto store = SqlitePrefStore::Open(path);
        // The codes 3 and 4 reach the parent in the status it prints: 3 for a store that did not
        // open, 4 for a signal that did not end the child.
        if (!store) _exit(3);
        store->SetInt("Coin", 1234);
        store->SetFloat("Volume", 0.75f);
        store->DeleteKey("GemCheck");
        store->SetString("LastSpinTime", "2024-05-06 07:08:09");
        // SIGKILL cannot be caught, so no destructor runs and the store is never closed. Only what
        // each call had already put in the file can be found later.
        raise(SIGKILL);
        _exit(4);
    }
    int status = 0;
    // Waits until the child is gone, so the store is not opened while the child is still writing.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

    auto store = SqlitePrefStore::Open(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("Coin", 0), 1234);
    EXPECT_EQ(store->GetFloat("Volume", 0.0f), 0.75f);
    EXPECT_FALSE(store->HasKey("GemCheck"));
    EXPECT_EQ(store->GetString("LastSpinTime"), "2024-05-06 07:08:09");
}

// A grant and the record of it are written in one transaction: a kill between the two writes
// keeps neither, a kill after the commit keeps both.
TEST_F(SqlitePrefStoreTest, ATransactionKilledBeforeItsCommitLeavesNoneOfItsWrites) {
    struct Case {
        const char* name;
        bool commit;
        int coin;
        int streak;
    };
    const Case cases[] = {{"killed before the commit", false, 10, 2},
                          {"killed after the commit", true, 110, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            auto store = SqlitePrefStore::Open(path);
            ASSERT_NE(store, nullptr);
            store->SetInt("Coin", 10);
            store->SetInt("DailyStreek", 2);
        }
        pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            auto store = SqlitePrefStore::Open(path);
            if (!store || !store->BeginTransaction()) _exit(3);
            store->SetInt("Coin", 110);
            // Seen by this connection at once, though not yet on disk.
            if (store->GetInt("Coin", 0) != 110) _exit(5);
            store->SetInt("DailyStreek", 3);
            if (c.commit && !store->CommitTransaction()) _exit(6);
            raise(SIGKILL);
            _exit(4);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

        auto store = SqlitePrefStore::Open(path);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetInt("Coin", 0), c.coin);
        EXPECT_EQ(store->GetInt("DailyStreek", 0), c.streak);
        // The store takes plain writes again after a transaction.
        EXPECT_TRUE(store->SetInt("Coin", 10));
    }
}

// One way to spoil the path before the store is opened. The function is a plain pointer, so the
// lambdas in the table cannot capture anything; the flag says that a "-wal" file was written as
// well.
struct BadFile {
    const char* name;
    void (*make)(const std::string& path);
    bool withWal = false;
};

const BadFile badFiles[] = {
    {"Garbage",
     [](const std::string& p) {
         prefs_test::WriteAll(p, std::string(5000, '\x5a') + "not a database");
         prefs_test::WriteAll(p + "-wal", "stale journal");
     },
     true},
    {"DamagedPages",
     [](const std::string& p) {
         // A real store whose table pages were overwritten, as by a torn write or bit rot.
         {
             // The inner block closes the store before its bytes are read back. The 300 values of
             // 100 characters take at least 30000 bytes, so there is plenty of table data behind
             // the part left intact.
             auto store = SqlitePrefStore::Open(p);
             for (int i = 0; i < 300; ++i)
                 store->SetString("Key" + std::to_string(i), std::string(100, 'v'));
         }
         std::string bytes = prefs_test::ReadAll(p);
         // The first 4096 + 200 = 4296 bytes stay as they were, including SQLite's 100-byte
         // header, so the file still begins like a real database. From there on, every third byte
         // is overwritten.
         for (size_t i = 4096 + 200; i < bytes.size(); i += 3)
             bytes[i] = '\xa5';
         prefs_test::WriteAll(p, bytes);
     }},
};

class SqliteBadFileTest : public SqlitePrefStoreTest,
                          public ::testing::WithParamInterface<BadFile> {};

TEST_P(SqliteBadFileTest, IsMovedAsideLoggedAndReplacedByAFreshWritableStore) {
    GetParam().make(path);
    const bool wasFile = fs::is_regular_file(path);
    const std::string oldBytes = wasFile ? prefs_test::ReadAll(path) : "";

    engine::Log::BeginCapture();
    auto store = SqlitePrefStore::Open(path);
    std::string log = engine::Log::EndCapture();
    ASSERT_NE(store, nullptr) << log;

    std::vector<std::string> moved = MovedAside();
    ASSERT_FALSE(moved.empty()) << log;
    const std::string aside = dir.File(moved[0]);
    EXPECT_NE(log.find("error: prefs: cannot use " + path), std::string::npos) << log;
    EXPECT_NE(log.find("moved it to " + aside), std::string::npos) << log;
    // Named <file>.corrupt-YYYYMMDD-HHMMSS, and holding what was there.
    EXPECT_EQ(moved[0].size(), std::string("prefs.db.corrupt-20240101-120000").size()) << moved[0];
    ASSERT_TRUE(wasFile);
    EXPECT_EQ(prefs_test::ReadAll(aside), oldBytes);
    if (GetParam().withWal) {
        // A journal left beside the fresh store would be replayed into it. (SQLite itself
        // drops a journal without valid frames when it closes the bad file; one it cannot
        // drop moves along with the file.)
        EXPECT_NE(prefs_test::ReadAll(path + "-wal"), "stale journal");
        if (fs::exists(aside + "-wal")) {
            EXPECT_EQ(prefs_test::ReadAll(aside + "-wal"), "stale journal");
        }
    }

    EXPECT_TRUE(store->List().empty());
    EXPECT_TRUE(store->SetInt("Coin", 5));
    store.reset();
    store = SqlitePrefStore::Open(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("Coin", 0), 5);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SqliteBadFileTest, ::testing::ValuesIn(badFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// A store that is fine but cannot be used at the moment (or by this user) keeps the player's
// progress: it is left where it is, untouched, and the session plays on from what it holds.
struct UnusableStore {
    const char* name;
    void (*make)(const std::string& dir, const std::string& path);
    const char* reason; // in the log
    bool readable;      // its values can still be read
};

const UnusableStore unusableStores[] = {
    {"FolderInItsPlace",
     [](const std::string&, const std::string& p) { fs::create_directories(p + "/inside"); },
     "not a regular file", false},
    {"FifoInItsPlace", [](const std::string&, const std::string& p) { mkfifo(p.c_str(), 0644); },
     "not a regular file", false},
    {"ReadOnlyFile", [](const std::string&, const std::string& p) { chmod(p.c_str(), 0444); },
     "read-only", true},
    {"ReadOnlyFolder", [](const std::string& d, const std::string&) { chmod(d.c_str(), 0555); }, "",
     true},
};

class SqliteUnusableStoreTest : public SqlitePrefStoreTest,
                                public ::testing::WithParamInterface<UnusableStore> {};

TEST_P(SqliteUnusableStoreTest, IsLeftAloneAndPlayedInMemoryFromWhatItHolds) {
    const UnusableStore& c = GetParam();
    testing_support::GiveToChildren(dir.path);
    // Permissions bind only a user other than root: the whole story runs as one.
    int status = RunInChild(
        [&] {
            if (c.readable) {
                auto store = SqlitePrefStore::Open(path);
                if (!store || !store->SetInt("TotalUnlockedLevel_Block", 12)) return 10;
            }
            c.make(dir.path, path);
            const std::string before = c.readable ? prefs_test::ReadAll(path) : "";
            engine::Log::SetEcho(false);
            engine::Log::BeginCapture();
            if (SqlitePrefStore::Open(path)) return 11;
            auto game = SqlitePrefStore::OpenOrMemory(path);
            std::string log = engine::Log::EndCapture();
            if (!game || game->Saving()) return 12;
            if (log.find(c.reason) == std::string::npos) return 13;
            if (log.find("PROGRESS IS NOT BEING SAVED") == std::string::npos) return 14;
            // The session goes on from the saved progress, in memory.
            if (c.readable && game->GetInt("TotalUnlockedLevel_Block") != 12) return 15;
            game->SetInt("TotalUnlockedLevel_Block", 13);
            if (game->GetInt("TotalUnlockedLevel_Block") != 13) return 16;
            game.reset();
            if (c.readable && prefs_test::ReadAll(path) != before) return 17;
            for (const auto& entry : fs::directory_iterator(dir.path))
                if (entry.path().filename().string().find("corrupt") != std::string::npos)
                    return 18;
            return 0;
        },
        {.unprivileged = true});
    chmod(dir.path.c_str(), 0755);
    EXPECT_EQ(status, 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Kinds, SqliteUnusableStoreTest, ::testing::ValuesIn(unusableStores),
                         [](const auto& info) { return std::string(info.param.name); });

// A run on a read-only store must not leave its journal files read-only for the runs after it,
// or every later write fails ("attempt to write a readonly database").
TEST_F(SqlitePrefStoreTest, ARunOnAReadOnlyStoreLeavesLaterRunsAbleToWrite) {
    testing_support::GiveToChildren(dir.path);
    int status = RunInChild(
        [&] {
            engine::Log::SetEcho(false);
            {
                auto store = SqlitePrefStore::Open(path);
                if (!store || !store->SetInt("Coin", 1)) return 10;
            }
            chmod(path.c_str(), 0444);
            {
                // A session on the read-only store, and a reader of it meanwhile.
                auto game = SqlitePrefStore::OpenOrMemory(path);
                game->GetInt("Coin");
                game->SetInt("Coin", 2);
            }
            chmod(path.c_str(), 0644);
            auto store = SqlitePrefStore::Open(path);
            if (!store) return 11;
            if (!store->SetInt("Coin", 3)) return 12;
            store.reset();
            return SqlitePrefStore::Open(path)->GetInt("Coin") == 3 ? 0 : 13;
        },
        {.unprivileged = true});
    EXPECT_EQ(status, 0);
}

// Journal files made read-only by an older version's run are mended, not failed on.
TEST_F(SqlitePrefStoreTest, AReadOnlyJournalBesideAWritableStoreIsMadeWritable) {
    testing_support::GiveToChildren(dir.path);
    int status = RunInChild(
        [&] {
            engine::Log::SetEcho(false);
            sqlite3* db = nullptr;
            // A store left open by another reader, with its -wal and -shm made read-only.
            {
                auto store = SqlitePrefStore::Open(path);
                if (!store || !store->SetInt("Coin", 1)) return 10;
                sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
                sqlite3_exec(db, "SELECT * FROM prefs", nullptr, nullptr, nullptr);
            }
            if (!fs::exists(path + "-shm")) return 11;
            chmod((path + "-shm").c_str(), 0444);
            chmod((path + "-wal").c_str(), 0444);
            sqlite3_close_v2(db);
            auto store = SqlitePrefStore::Open(path);
            if (!store) return 12;
            return store->SetInt("Coin", 4) && store->GetInt("Coin") == 4 ? 0 : 13;
        },
        {.unprivileged = true});
    EXPECT_EQ(status, 0);
}

// Eight programs opening a store that does not exist yet, at the same moment (eight
// `prefs set`): every one gets it and every write is there.
TEST_F(SqlitePrefStoreTest, FirstOpensAtTheSameMomentAllSucceed) {
    for (int round = 0; round < 5; ++round) {
        const std::string fresh = dir.File("fresh" + std::to_string(round) + ".db");
        std::vector<pid_t> children;
        for (int i = 0; i < 8; ++i) {
            pid_t child = fork();
            ASSERT_NE(child, -1);
            if (child == 0) {
                engine::Log::SetEcho(false);
                auto store = SqlitePrefStore::Open(fresh);
                _exit(store && store->SetInt("Key" + std::to_string(i), i) ? 0 : 1);
            }
            children.push_back(child);
        }
        int failed = 0;
        for (pid_t child : children) {
            int status = 0;
            waitpid(child, &status, 0);
            failed += !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        EXPECT_EQ(failed, 0) << "round " << round;
        auto store = SqlitePrefStore::Open(fresh);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->List().size(), 8u) << "round " << round;
    }
}

// Another program holding the store for a moment at start-up is waited for: the game opens
// the file, not a store in memory.
TEST_F(SqlitePrefStoreTest, AStoreBusyForAMomentAtStartUpIsWaitedFor) {
    ASSERT_NE(SqlitePrefStore::Open(path), nullptr);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close_v2(other);
    });
    auto game = SqlitePrefStore::OpenOrMemory(path);
    release.join();
    EXPECT_TRUE(game->Saving());
    EXPECT_TRUE(game->SetInt("Coin", 9));
}

// The name only has a resolution of one second, so two moves in quick succession can ask for the
// same name, and the second must not replace the first.
TEST_F(SqlitePrefStoreTest, TwoBadFilesInOneSecondAreBothKept) {
    prefs_test::WriteAll(path, std::string(3000, 'a'));
    // The returned store is a temporary that is destroyed within this check, so the file is closed
    // again before the next line overwrites it.
    ASSERT_NE(SqlitePrefStore::Open(path), nullptr);
    prefs_test::WriteAll(path, std::string(3000, 'b'));
    ASSERT_NE(SqlitePrefStore::Open(path), nullptr);

    std::vector<std::string> moved = MovedAside();
    ASSERT_EQ(moved.size(), 2u);
    std::string first = prefs_test::ReadAll(dir.File(moved[0]));
    std::string second = prefs_test::ReadAll(dir.File(moved[1]));
    // Which of the two names sorts first is left open, so the contents are checked together and
    // not one by one.
    EXPECT_NE(first, second);
    EXPECT_TRUE((first + second).find('a') != std::string::npos &&
                (first + second).find('b') != std::string::npos);
}

TEST_F(SqlitePrefStoreTest, AFolderThatCannotHoldAStoreFallsBackToMemoryAndTouchesNothing) {
    // A regular file where a folder should be: unwritable even for root.
    prefs_test::WriteAll(dir.File("notAFolder"), "keep me");
    const std::string unusable = dir.File("notAFolder") + "/prefs.db";

    engine::Log::BeginCapture();
    EXPECT_EQ(SqlitePrefStore::Open(unusable), nullptr);
    std::unique_ptr<engine::PrefStore> store = SqlitePrefStore::OpenOrMemory(unusable);
    std::string log = engine::Log::EndCapture();

    ASSERT_NE(store, nullptr);
    // Kept for the session, and said not to be saved.
    EXPECT_FALSE(store->SetInt("Coin", 3));
    EXPECT_EQ(store->GetInt("Coin", 0), 3);
    EXPECT_FALSE(store->Saving());
    EXPECT_NE(log.find("error: prefs: cannot open or create " + unusable), std::string::npos)
        << log;
    EXPECT_NE(log.find("in memory only"), std::string::npos) << log;
    EXPECT_EQ(prefs_test::ReadAll(dir.File("notAFolder")), "keep me");
    EXPECT_TRUE(MovedAside().empty());
}

// Runs the sqlite3 tool on the store; empty when the tool is missing.
std::string Sqlite3(const std::string& file, const std::string& sql) {
    // The SQL stands in double quotes for the shell, so it may contain single quotes but no double
    // quotes, dollar signs or backticks. Error text joins the output, where a comparison will show
    // it.
    std::string command = "sqlite3 '" + file + "' \"" + sql + "\" 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {};
    std::string output;
    char buffer[256];
    // fread returns 0 at the end of the output, which ends the loop; a last, shorter block is
    // appended with its real length.
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, n);
    pclose(pipe);
    return output;
}

bool HaveSqlite3() {
    return std::system("command -v sqlite3 >/dev/null 2>&1") == 0;
}

TEST_F(SqlitePrefStoreTest, TheFileIsAPlainTableForTheSqlite3Tool) {
    // The tool is optional on a test machine, so its absence skips the test and does not fail it.
    if (!HaveSqlite3()) GTEST_SKIP() << "sqlite3 is not on PATH";
    {
        auto store = SqlitePrefStore::Open(path);
        ASSERT_NE(store, nullptr);
        store->SetInt("Coin", 42);
        store->SetFloat("Volume", 0.5f);
        store->SetString("Stats_1_Block", "31");
    }
    // The store was closed at the end of the block above, so the tool reads a finished file. The
    // exact match also rules out further tables.
    EXPECT_EQ(Sqlite3(path, ".tables"), "prefs\n");
    EXPECT_EQ(Sqlite3(path, "SELECT key, type, value FROM prefs ORDER BY key"),
              "Coin|int|42\nStats_1_Block|text|31\nVolume|float|0.5\n");

    // Values edited by hand that no longer fit their type read as the default, with a warning,
    // and the command line's list leaves them out.
    Sqlite3(path, "INSERT INTO prefs VALUES ('Big', 'int', 9999999999), ('Word', 'int', 'ten'), "
                  "('Huge', 'float', 1e300)");
    // Opened after the tool's edits. 9999999999 does not fit a 32-bit int, 'ten' is no number and
    // 1e300 is too large for a float.
    auto store = SqlitePrefStore::Open(path);
    ASSERT_NE(store, nullptr);
    engine::Log::BeginCapture();
    EXPECT_EQ(store->GetInt("Big", -1), -1);
    EXPECT_EQ(store->GetInt("Word", -1), -1);
    EXPECT_EQ(store->GetFloat("Huge", -1.0f), -1.0f);
    // Six rows are in the table by now, and the three edited ones are left out.
    EXPECT_EQ(store->List().size(), 3u);
    std::string log = engine::Log::EndCapture();
    EXPECT_NE(log.find("warning: prefs: key \"Big\" holds a value that is no valid int"),
              std::string::npos)
        << log;
    // This message belongs to the listing, while the one about "Big" above comes from reading that
    // key.
    EXPECT_NE(log.find("skipping key \"Huge\""), std::string::npos) << log;
}

} // namespace
