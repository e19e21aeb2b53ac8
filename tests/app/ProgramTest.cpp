/*
 * Runs the program from its command line and judges it by exit status, printed output and the
 * files it leaves behind. Tests add Data() to their arguments, so runs within one test share a
 * data directory and a later run finds what an earlier one stored. The statuses checked are 0 for
 * success, 1 for a well-formed request that cannot be met and 2 for a command line that makes no
 * sense.
 */
#include "support/ProgramRun.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using testing_support::RunProgram;
using Result = testing_support::ProgramResult;

class ProgramTest : public ::testing::Test {
protected:
    // Per process and test, so suites running at once keep to their own.
    testing_support::ScratchDir scratch{"twinexit-program"};
    // Initialised from scratch, so it must stay declared after it: members are built in
    // declaration order.
    std::string dataDir = scratch.File("data");
    // The spaces at both ends let the option go before or after other arguments without gluing to
    // them.
    std::string Data() const { return " --data-dir '" + dataDir + "' "; }
};

TEST_F(ProgramTest, HeadlessRunsOfTheSampleRepeatTheirDigest) {
    // Both runs use the same data directory, so equal digests also show that what the first run
    // left there does not alter the second.
    std::string args =
        "--headless --scene scenes/Sample.json --seconds 10 --seed 1 --digest" + Data();
    Result first = RunProgram(args);
    Result second = RunProgram(args);
    ASSERT_EQ(first.status, 0);
    ASSERT_EQ(first.out.size(), 17u) << first.out; // 16 hex digits and a newline
    EXPECT_EQ(first.out, second.out);

    // A different length of run ends in a different state: the digest sees the motion.
    Result shorter =
        RunProgram("--headless --scene scenes/Sample.json --seconds 3 --seed 1 --digest" + Data());
    EXPECT_NE(first.out, shorter.out);
}

TEST_F(ProgramTest, PrefsCommandsEditTheSaveFile) {
    EXPECT_EQ(RunProgram("prefs set Coins int 250" + Data()).status, 0);
    // The bare "--" ends the options, so "--Hero" is stored as a value instead of being read as an
    // option. The data directory comes first here to show that options may precede the command.
    EXPECT_EQ(RunProgram(Data() + "prefs set Name text -- --Hero").status, 0);
    Result get = RunProgram("prefs get Coins" + Data());
    EXPECT_EQ(get.status, 0);
    EXPECT_EQ(get.out, "250\n");
    Result missing = RunProgram("prefs get Nothing" + Data());
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(RunProgram("prefs list" + Data()).out, "Coins\tint\t250\nName\ttext\t--Hero\n");
    EXPECT_EQ(RunProgram("prefs delete Coins" + Data()).status, 0);
    EXPECT_EQ(RunProgram("prefs reset" + Data()).status, 0);
    EXPECT_EQ(RunProgram("prefs list" + Data()).out, "");
    // A value that does not fit its type is a usage error (2), unlike the well-formed query for an
    // absent key above (1).
    EXPECT_EQ(RunProgram("prefs set Coins int many" + Data()).status, 2);
}

TEST_F(ProgramTest, AHeadlessRunKeepsItsLogInTheDataDir) {
    ASSERT_EQ(RunProgram("--headless --frames 2" + Data()).status, 0);
    EXPECT_TRUE(std::filesystem::exists(dataDir + "/twinexit.log"));
    EXPECT_TRUE(std::filesystem::exists(dataDir + "/prefs.db"));
}

TEST_F(ProgramTest, FrameTimesListEveryFrameAndTheSlowestWithoutChangingTheRun) {
    std::string times = dataDir + "-frames.txt", shot = dataDir + "-shot.png";
    std::string run = "--headless --seconds 3 --digest" + Data();
    Result plain = RunProgram(run);
    // The first run filled the data directory; removing it lets the second start from the same
    // empty state, so the digests can be compared.
    std::filesystem::remove_all(dataDir);
    Result logged = RunProgram(run + "--frame-times '" + times + "' --screenshot '" + shot + "'");
    ASSERT_EQ(logged.status, 0);
    EXPECT_EQ(logged.out, plain.out) << "the log and the screenshot change nothing of the run";
    EXPECT_TRUE(std::filesystem::exists(shot));

    std::ifstream in(times);
    std::string line, text;
    int frameLines = 0;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] != '#') ++frameLines;
        text += line + "\n";
    }
    // 3 seconds give 180 lines, so a headless run advances 60 frames per simulated second.
    EXPECT_EQ(frameLines, 180) << text;
    // The loading scene hands over to the main one within the run; only the screenshot's
    // frame (the last) is drawn.
    EXPECT_NE(text.find("scene created: Main"), std::string::npos) << text;
    EXPECT_NE(text.find("# summary: 180 frames (1 drawn)"), std::string::npos) << text;
    EXPECT_NE(text.find("# slowest:\n#   frame "), std::string::npos) << text;

    // The option is valid but its directory does not exist, hence status 1 and not 2.
    Result unwritable =
        RunProgram("--headless --frames 2 --frame-times /nonexistent/f.txt" + Data());
    EXPECT_EQ(unwritable.status, 1);
}

TEST_F(ProgramTest, UnknownOptionsAndCommandsAreUsageErrors) {
    EXPECT_EQ(RunProgram("--bogus").status, 2);
    EXPECT_EQ(RunProgram("dance" + Data()).status, 2);
    EXPECT_EQ(RunProgram("--help").status, 0);
}

} // namespace
