#include "support/ChildProcess.h"
#include "support/ProgramRun.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

// The program in a hostile data folder and with odd command lines: it fails clearly, with
// status 1, or plays on; it never hangs, never reports a failure as success, never loses a
// save.
namespace {

namespace fs = std::filesystem;
using testing_support::RunProgram;
using testing_support::ScratchDir;

// A shell command's exit status (-1 when it did not exit) and everything it printed.
testing_support::ProgramResult Shell(const std::string& command) {
    testing_support::ProgramResult r;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
        r.out.append(buffer, n);
    int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

const std::string binary = std::string("'") + TWINEXIT_BINARY + "'";

class HostileEnvironmentTest : public ::testing::Test {
protected:
    ScratchDir dir{"twinexit-hostile"};
    std::string Data() const { return " --data-dir '" + dir.path + "' "; }
};

// Eight `prefs set` at the same moment on a data folder with no store yet: all succeed.
TEST_F(HostileEnvironmentTest, EightPrefsSetAtOnceOnAFreshDataDirAllSucceed) {
    for (int round = 0; round < 4; ++round) {
        const std::string data = dir.File("round" + std::to_string(round));
        std::string command;
        for (int i = 0; i < 8; ++i)
            command += "(" + binary + " --data-dir '" + data + "' prefs set Key" +
                       std::to_string(i) + " int " + std::to_string(i) + " || echo FAILED) & ";
        std::string out = Shell(command + "wait").out;
        EXPECT_EQ(out.find("FAILED"), std::string::npos) << "round " << round << ":\n" << out;
        auto list = RunProgram("--data-dir '" + data + "' prefs list");
        EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'), 8) << list.out;
    }
}

// A FIFO named like a file the game keeps in its data folder would block it at start-up for
// ever, deaf to SIGTERM: it is refused, said, and the game plays on.
TEST_F(HostileEnvironmentTest, FifosNamedLikeTheDataFilesNeverBlockTheGame) {
    for (const char* name : {"twinexit.log", "events.log", "notifications.json", "prefs.db"}) {
        fs::remove_all(dir.path);
        fs::create_directories(dir.path);
        ASSERT_EQ(mkfifo(dir.File(name).c_str(), 0644), 0);
        // `timeout` ends a run that blocks.
        auto run = Shell("timeout -s KILL 60 " + binary + " --headless --frames 200" + Data());
        EXPECT_EQ(run.status, 0) << name << ":\n" << run.out;
        EXPECT_NE(run.out.find("not a regular file"), std::string::npos) << name << ":\n"
                                                                         << run.out;
    }
}

TEST_F(HostileEnvironmentTest, ScriptsAndOutputsThatCannotBeUsedFailWithStatusOne) {
    fs::create_directories(dir.File("folder"));
    struct Case {
        std::string args;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"--script '" + dir.File("folder") + "'", "not a regular file"},
        {"--script /dev/zero", "not a regular file"},
        {"--script '" + dir.File("missing.script") + "'", "no such file"},
        {"--screenshot '" + dir.File("folder") + "'", "is a folder"},
        {"--screenshot '" + dir.File("no/such/folder/shot.png") + "'", "no folder"},
        {"--audio-out '" + dir.File("folder") + "'", "is a folder"},
        {"--record '" + dir.File("no/such/folder/run.script") + "'", "no folder"},
    };
    for (const Case& c : cases) {
        auto run = RunProgram("--headless --frames 2" + Data() + c.args, true);
        EXPECT_EQ(run.status, 1) << c.args << ":\n" << run.out;
        EXPECT_NE(run.out.find(c.message), std::string::npos) << c.args << ":\n" << run.out;
    }
}

TEST_F(HostileEnvironmentTest, OptionsWithoutTheirValueAreUsageErrors) {
    for (const std::string args : {"--scene --headless", "--data-dir ''", "--script --record x"}) {
        auto run = RunProgram(args, true);
        EXPECT_EQ(run.status, 2) << args << ":\n" << run.out;
        EXPECT_NE(run.out.find("needs a value"), std::string::npos) << args << ":\n" << run.out;
    }
}

TEST_F(HostileEnvironmentTest, AnUnwritableLogFileIsReportedAndTheGamePlaysOn) {
    fs::create_directories(dir.File("twinexit.log"));
    auto run = RunProgram("--headless --frames 2" + Data(), true);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("cannot write the log file"), std::string::npos) << run.out;
}

// A store the player may not write: left alone, played in memory, and the player is told on
// the home screen that progress is not being saved.
TEST_F(HostileEnvironmentTest, AReadOnlyStoreIsPlayedInMemoryAndThePlayerIsTold) {
    ASSERT_EQ(RunProgram("prefs set TotalUnlockedLevel_Block int 3" + Data()).status, 0);
    ASSERT_EQ(chmod(dir.File("prefs.db").c_str(), 0444), 0);
    testing_support::GiveToChildren(dir.path);
    testing_support::GiveToChildren(dir.File("prefs.db"));
    testing_support::WriteAll(dir.File("told.script"),
                              "wait 3\n"
                              "expect active Canvas/Panels/MessagePanel\n"
                              "expect pref int TotalUnlockedLevel_Block == 3\n");
    // Permissions bind only a user other than root.
    const std::string as = testing_support::RunningAsRoot()
                               ? "setpriv --reuid=65534 --regid=65534 --clear-groups "
                               : "";
    const std::string before = testing_support::ReadAll(dir.File("prefs.db"));
    auto run =
        Shell(as + binary + " --headless" + Data() + "--script '" + dir.File("told.script") + "'");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("PROGRESS IS NOT BEING SAVED"), std::string::npos) << run.out;
    EXPECT_EQ(testing_support::ReadAll(dir.File("prefs.db")), before);
    chmod(dir.File("prefs.db").c_str(), 0644);
    // Nothing was moved aside, and the next run may write again.
    for (const auto& entry : fs::directory_iterator(dir.path))
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos);
    EXPECT_EQ(RunProgram("prefs set Coin int 5" + Data()).status, 0);
}

} // namespace
