/*
 * Checks how app::ParseCommandLine separates options from sub-command words, and how
 * app::ParseLevel reads a MODE/N text. A successful parse gives a result that tests true and is
 * read through a pointer-like access; a refused one tests false and leaves its reason in error.
 * The tests therefore assert the result before looking inside it.
 */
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
    // Options and their values are taken out wherever they stand, and the words left over keep
    // their order.
    EXPECT_EQ(o->command, (std::vector<std::string>{"prefs", "get", "Coins"}));
}

TEST(CommandLine, DoubleDashEndsTheOptions) {
    std::string error;
    auto o = app::ParseCommandLine(
        {"prefs", "--data-dir", "d", "set", "Name", "text", "--", "--odd"}, error);
    ASSERT_TRUE(o) << error;
    // The double dash itself is dropped and --odd after it becomes a plain word; without it, an
    // unknown option is refused, as --fly is below.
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
    for (const Case& c :
         std::vector<Case>{{{"--seconds", "ten"}, "--seconds"},
                           {{"--seconds", "-1"}, "--seconds"},
                           {{"--frames", "3x"}, "--frames"},
                           {{"--seed"}, "needs a value"},
                           {{"--log-level", "loud"}, "--log-level"},
                           {{"--fly"}, "unknown option --fly"},
                           // A forgotten value is not taken from the next option.
                           {{"--scene", "--headless"}, "not the option --headless"},
                           {{"--script", "--record", "r"}, "not the option --record"},
                           // An empty folder would quietly be the per-user one.
                           {{"--data-dir", ""}, "not an empty word"},
                           {{"--screenshot", ""}, "not an empty word"}}) {
        std::string error;
        EXPECT_FALSE(app::ParseCommandLine(c.args, error)) << c.args[0];
        // Only a fragment of the message is matched, so its wording may change around the option
        // name or key phrase.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

} // namespace

namespace {

TEST(CommandLineLevelTest, LevelTakesAModeByNameAndALevelFromOne) {
    struct Case {
        const char* text;
        bool ok;
        int mode;
        int level;
    };
    // Mode names are case-sensitive, so IQ gives 6 but iq is refused. The number starts at 1 and
    // must fill the rest of the text, so IQ/2x fails.
    const Case cases[] = {
        {"IQ/2", true, 6, 2},     {"Block/275", true, 0, 275}, {"Sword/1", true, 5, 1},
        {"IQ/0", false, 0, 0},    {"IQ/-1", false, 0, 0},      {"iq/2", false, 0, 0},
        {"Chess/2", false, 0, 0}, {"IQ", false, 0, 0},         {"IQ/2x", false, 0, 0},
        {"/2", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int mode = -1, level = -1;
        EXPECT_EQ(app::ParseLevel(c.text, mode, level), c.ok);
        // Outputs are not compared for a refused text, so the zeros in those rows carry no
        // meaning.
        if (!c.ok) continue;
        EXPECT_EQ(mode, c.mode);
        EXPECT_EQ(level, c.level);
    }
    std::string error;
    auto o = app::ParseCommandLine({"--level", "IQ/3", "--headless"}, error);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->levelMode, 6);
    EXPECT_EQ(o->levelNumber, 3);
    EXPECT_FALSE(app::ParseCommandLine({"--level", "Chess/3"}, error));
    EXPECT_NE(error.find("--level takes MODE/N"), std::string::npos) << error;
}

} // namespace
