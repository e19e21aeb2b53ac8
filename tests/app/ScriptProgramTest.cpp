/*
 * Runs the built program on a script and judges it from outside, by its exit status, its output
 * and the files it leaves. Run writes the script into the scratch directory, puts the command line
 * together and hands back what RunProgram caught. The tests cover a script that holds, a failing
 * check, a script that does not parse, a frame limit that comes too soon, and a recording that is
 * played back.
 */
#include "support/ProgramRun.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using Result = testing_support::ProgramResult; // standard output and error

class ScriptProgramTest : public ::testing::Test {
protected:
    // Per process and test, so suites running at once keep to their own.
    testing_support::ScratchDir scratch{"twinexit-script"};
    // Members are initialised in the order they are declared, so scratch has to stay above dir.
    std::string dir = scratch.path;
    std::string Write(const std::string& name, const std::string& text) {
        std::string file = dir + "/" + name;
        // The temporary stream closes at the end of this statement, so the text is written out
        // before the program starts.
        std::ofstream(file) << text;
        return file;
    }
    // The built program on the sample scene, headless, with a private data dir.
    Result Run(const std::string& script, const std::string& more = "") {
        // Runs within one test share script.txt and the data directory: a second Run overwrites
        // the script but meets whatever data the first one left.
        std::string command =
            "--headless --log-level error --scene scenes/Sample.json --data-dir '" + dir +
            "/data' --script '" + Write("script.txt", script) + "' " + more;
        return testing_support::RunProgram(command, true);
    }
};

TEST_F(ScriptProgramTest, ExitsZeroWhenEveryCheckHeldAndOneWithTheFailingLine) {
    Result ok = Run("frames 3\nexpect active Boxes/Box 1\nkey Escape\nwait 0.1\n");
    EXPECT_EQ(ok.status, 0) << ok.out;

    Result failed = Run("frames 2\n# a typo in a path\nexpect active Boxes/Box 9\nframes 1\n");
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.out.find("failed at line 3: expect active Boxes/Box 9: no object at that "
                              "path"),
              std::string::npos)
        << failed.out;

    // The sample scene has no game director to start a level.
    Result noGame = Run("play IQ 1\n");
    EXPECT_EQ(noGame.status, 1);
    EXPECT_NE(noGame.out.find("line 1: play IQ 1: no game director"), std::string::npos)
        << noGame.out;
}

TEST_F(ScriptProgramTest, AMalformedScriptFailsBeforeAnythingRuns) {
    Result r = Run("frames 2\nwait later\nclick\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("line 2: wait takes a number of seconds, not later: wait later"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("line 3: click needs a scene path"), std::string::npos) << r.out;
    // No save was opened, no frame run.
    EXPECT_FALSE(std::filesystem::exists(dir + "/data/prefs.db"));
}

TEST_F(ScriptProgramTest, AFrameLimitShorterThanTheScriptFails) {
    Result r = Run("frames 2\nwait 10\n", "--frames 30");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("line 2: wait 10: the run ended before this line finished"),
              std::string::npos)
        << r.out;
}

TEST_F(ScriptProgramTest, RecordsTheSessionsInputs) {
    std::string recorded = dir + "/recorded.txt";
    Result r = Run("wait 0.5\nkey Escape\nhold Left\nwait 1\nunhold Left\nwait 0.25\n",
                   "--record '" + recorded + "'");
    ASSERT_EQ(r.status, 0) << r.out;
    std::ifstream in(recorded);
    std::stringstream text;
    text << in.rdbuf();
    // The waits before Escape and after unhold are left out of the match; only the one between
    // hold and unhold is compared, to three decimals.
    EXPECT_NE(text.str().find("\nkey Escape\nhold Left\nwait 1.000\nunhold Left\n"),
              std::string::npos)
        << text.str();
    // The copy replays.
    std::string replay = text.str() + "expect active Boxes\n";
    EXPECT_EQ(Run(replay).status, 0);
}

} // namespace
