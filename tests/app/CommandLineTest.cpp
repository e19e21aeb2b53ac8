#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, OptionsMayStandAnywhereAroundASubCommand) {
    std::string error;
    auto o = app::ParseCommandLine(
        {"prefs", "--data-dir", "/tmp/x", "get", "Coins", "--log-level", "error"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->dataDir, "/tmp/x");
    EXPECT_EQ(o->logLevel, "error");
    EXPECT_EQ(o->command, (std::vector<std::string>{"prefs", "get", "Coins"}));
}

TEST(CommandLine, DoubleDashEndsTheOptions) {
    std::string error;
    auto o = app::ParseCommandLine(
        {"prefs", "--data-dir", "d", "set", "Name", "text", "--", "--odd"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->command, (std::vector<std::string>{"prefs", "set", "Name", "text", "--odd"}));
}

TEST(CommandLine, HeadlessRunOptions) {
    std::string error;
    auto o = app::ParseCommandLine({"--headless", "--scene", "scenes/Sample.json", "--seconds",
                                    "2.5", "--seed", "7", "--digest", "--frames", "30"},
                                   error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_TRUE(o->digest);
    EXPECT_EQ(o->scene, "scenes/Sample.json");
    EXPECT_DOUBLE_EQ(*o->seconds, 2.5);
    EXPECT_EQ(*o->seed, 7u);
    EXPECT_EQ(*o->frames, 30);
}

TEST(CommandLine, MalformedOptionsAreRefusedWithAReason) {
    struct Case {
        std::vector<std::string> args;
        const char* reason;
    };
    for (const Case& c : std::vector<Case>{{{"--seconds", "ten"}, "--seconds"},
                                           {{"--seconds", "-1"}, "--seconds"},
                                           {{"--frames", "3x"}, "--frames"},
                                           {{"--seed"}, "needs a value"},
                                           {{"--log-level", "loud"}, "--log-level"},
                                           {{"--fly"}, "unknown option --fly"}}) {
        std::string error;
        EXPECT_FALSE(app::ParseCommandLine(c.args, error)) << c.args[0];
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

} // namespace
