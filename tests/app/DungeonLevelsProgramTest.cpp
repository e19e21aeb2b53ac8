#include "support/ProgramRun.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

namespace {

// Each Dungeon level's solution, played by the built game headless. Dungeon opens after Block
// level 12, so the data dir first holds what such a player has: Block progress 13, the Block
// levels' lessons done, and the Dungeon levels before this one cleared. The script wins its
// level and checks the coins and the progress it leaves. One level per case, so they run side
// by side.
class DungeonLevelsProgramTest : public ::testing::TestWithParam<int> {};

TEST_P(DungeonLevelsProgramTest, TheSolutionWinsTheLevelAfterBlockLevelTwelve) {
    int level = GetParam();
    std::string script = std::string(TWINEXIT_CONTENT_DIR) + "/../tests/solutions/Dungeon/Level " +
                         std::to_string(level) + ".script";
    ASSERT_TRUE(std::filesystem::exists(script)) << script;
    testing_support::ScratchDir scratch{"twinexit-dungeon-" + std::to_string(level)};
    const std::string data = "--data-dir '" + scratch.path + "/data' ";
    const std::pair<const char*, int> prepared[] = {
        {"TotalUnlockedLevel_Block", 13},
        {"TotalUnlockedLevel_Dungeon", level},
        {"MoveTut", 1},
        {"ZoomTut", 1},
        {"SwitchTut", 1},
        {"HandTut", 1},
        {"CamTut", 1},
        {"SwitchTut2", 1},
        {"SwitchTut3", 1},
        {"FirstTut", 1},
    };
    for (const auto& [key, value] : prepared) {
        testing_support::ProgramResult set = testing_support::RunProgram(
            data + "prefs set " + key + " int " + std::to_string(value), true);
        ASSERT_EQ(set.status, 0) << key << ": " << set.out;
    }
    testing_support::ProgramResult r = testing_support::RunProgram(
        "--headless --log-level error " + data + "--script '" + script + "'", true);
    EXPECT_EQ(r.status, 0) << r.out;
}

INSTANTIATE_TEST_SUITE_P(Levels, DungeonLevelsProgramTest, ::testing::Range(1, 6),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

} // namespace
