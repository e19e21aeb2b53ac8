#include "support/ProgramRun.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// The built game headless, its clock moved by the script: a claimed day is never paid again
// after the clock goes back, and the next calendar day pays the next one.
TEST(DailyRewardProgramTest, AClockMovedBackADayGrantsNothingTwice) {
    std::string script =
        std::string(TWINEXIT_CONTENT_DIR) + "/../tests/solutions/DailyReward.script";
    ASSERT_TRUE(std::filesystem::exists(script)) << script;
    testing_support::ScratchDir scratch{"twinexit-daily"};
    testing_support::ProgramResult r =
        testing_support::RunProgram("--headless --log-level error --data-dir '" + scratch.path +
                                        "/data' --script '" + script + "'",
                                    true);
    EXPECT_EQ(r.status, 0) << r.out;
}

} // namespace
