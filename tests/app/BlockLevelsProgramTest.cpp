#include "support/ProgramRun.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Each Block level's recorded solution, played by the built game headless from a fresh data
// dir: the script wins its level and checks the progress it leaves (the unlocked level, the
// "Stats_" texts, the level's analytics event). One level per case, so they run side by side.
class BlockLevelsProgramTest : public ::testing::TestWithParam<int> {};

TEST_P(BlockLevelsProgramTest, TheSolutionWinsTheLevelFromAFreshStart) {
    int level = GetParam();
    std::string script = std::string(TWINEXIT_CONTENT_DIR) + "/../tests/solutions/Block/Level " +
                         std::to_string(level) + ".script";
    ASSERT_TRUE(std::filesystem::exists(script)) << script;
    testing_support::ScratchDir scratch{"twinexit-block-" + std::to_string(level)};
    const std::string& dir = scratch.path;
    testing_support::ProgramResult r = testing_support::RunProgram(
        "--headless --log-level error --data-dir '" + dir + "/data' --script '" + script + "'",
        true);
    EXPECT_EQ(r.status, 0) << r.out;
}

INSTANTIATE_TEST_SUITE_P(Levels, BlockLevelsProgramTest, ::testing::Range(1, 36),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

} // namespace
