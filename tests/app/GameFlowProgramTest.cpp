#include "support/ProgramRun.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using Result = testing_support::ProgramResult; // standard output and error

// The built game from its default start (the loading scene, then the main scene), headless,
// with a fresh data dir each run.
class GameFlowProgramTest : public ::testing::Test {
protected:
    // Per process and test, so suites running at once keep to their own.
    testing_support::ScratchDir scratch{"twinexit-flow"};
    std::string dir = scratch.path;
    Result Run(const std::string& scriptFile, const std::string& more = "") {
        return testing_support::RunProgram("--headless --log-level error --data-dir '" + dir +
                                               "/data' --script '" + scriptFile + "' " + more,
                                           true);
    }
    std::string Write(const std::string& text) {
        std::string file = dir + "/script.txt";
        std::ofstream(file) << text;
        return file;
    }
};

TEST_F(GameFlowProgramTest, TheIQSolutionPlaysLevelsOneToThreeFromAFreshStart) {
    std::string script =
        std::string(TWINEXIT_CONTENT_DIR) + "/../tests/solutions/IQ/levels-1-3.script";
    // Checked first so that a missing solution file is reported by its path and not as a failed
    // playthrough.
    ASSERT_TRUE(std::filesystem::exists(script)) << script;
    Result r = Run(script);
    EXPECT_EQ(r.status, 0) << r.out;
}

TEST_F(GameFlowProgramTest, LevelOptionOpensThatLevelAfterTheLoadingScene) {
    // The wait outlasts the loading scene. Level 2 of IQ shows up as LEVEL_6_002: the mode's
    // number, then the level padded to three digits.
    Result r = Run(Write("wait 2.5\n"
                         "expect event LEVEL_6_002\n"
                         "expect active GameController/LevelManager/Level 2/map0/Star 1\n"
                         "expect active Canvas/Panels/GameUI\n"
                         "expect inactive Canvas/Menu/Home\n"),
                   "--level IQ/2");
    EXPECT_EQ(r.status, 0) << r.out;

    // A level past the mode's count never loads: the home screen comes back with the panel.
    Result past = Run(Write("wait 2.5\n"
                            "expect active Canvas/Panels/FinishEndlessPanel\n"
                            "expect active Canvas/Menu/Home/Play\n"),
                      "--level IQ/9");
    EXPECT_EQ(past.status, 0) << past.out;
}

TEST_F(GameFlowProgramTest, PlayTakesTheModeByNameOrNumberAndRefusesOthers) {
    Result r = Run(Write("wait 2.5\n"
                         "play 6 2\n"
                         "wait 1\n"
                         "expect event LEVEL_6_002\n"
                         "play IQ 99999999999\n"));
    // The last level number is too large for a 32-bit integer. It must be refused with status 1
    // and quoted with its line number, counted from 1.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("line 5: play IQ 99999999999: play takes a mode"), std::string::npos)
        << r.out;
}

TEST_F(GameFlowProgramTest, AMalformedLevelIsAUsageError) {
    // Chess is not a known mode, and 0 is refused because levels count from 1.
    EXPECT_EQ(testing_support::RunProgram("--headless --level Chess/2").status, 2);
    EXPECT_EQ(testing_support::RunProgram("--headless --level IQ/0").status, 2);
}

} // namespace
