#include "support/ProgramRun.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// The road a new player takes through the menus, played by the built game headless from a fresh
// data dir: the script checks the counters and the stored values at every step and fails at the
// first that is off.
TEST(RoadProgramTest, ANewPlayersRoadThroughTheMenusHoldsItsCountsAtEveryStep) {
    std::string script = std::string(TWINEXIT_CONTENT_DIR) + "/../tests/solutions/Road.script";
    ASSERT_TRUE(std::filesystem::exists(script)) << script;
    testing_support::ScratchDir scratch{"twinexit-road"};
    testing_support::ProgramResult r =
        testing_support::RunProgram("--headless --log-level error --data-dir '" + scratch.path +
                                        "/data' --script '" + script + "'",
                                    true);
    EXPECT_EQ(r.status, 0) << r.out;
}

} // namespace
