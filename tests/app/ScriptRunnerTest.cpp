/*
 * Plays short scripts on the scene from ScriptTestScene.h and checks both what they do to the game
 * and what the runner says when a line fails. Input lines go through the engine's own routing, so
 * their effects are read from prefs, the panel's state and the probe's frame count. Most scripts
 * go through the fixture's Run, which steps the runner and the engine in turn; a failure message
 * starts with the line number and the line's text. Other tests cover handlers for game commands,
 * frame costs, screenshots, an interrupted run and a full-screen ad.
 */
#include "ScriptTestScene.h"

#include "engine/core/Time.h"
#include "engine/services/Services.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

using engine::Prefs;

namespace {

class ScriptRunnerTest : public script_test::ScriptScene {};

TEST_F(ScriptRunnerTest, PlaysInputsThroughTheRealRoutingAndChecksTheirEffects) {
    double start = engine::Time::UnscaledNow();
    auto runner = Run(R"(# the button counts a tap, logs it and notes the last press
click Canvas/Tap
expect pref int Taps == 1
expect pref text Last == tap button
expect event TAPPED
# a press on the label reaches its button
click Canvas/Tap/Label
expect pref int Taps >= 2
expect active Canvas/Panel
expect active Canvas/Panel/Close
# Escape presses the panel's Close through its key binding
key Escape
expect inactive Canvas/Panel
expect inactive Canvas/Panel/Close
wait 0.5
hold Left
frames 10
unhold Left
press Canvas/Hold
expect pref int Held == 1
release Canvas/Hold
expect pref int Held == 0
expect pref float Nothing != 1
)");
    // The last line fails on purpose, so the run got there.
    ASSERT_TRUE(runner->Failed());
    // A missing key fails the check even with !=, so an absent value never passes as a different
    // one.
    EXPECT_EQ(runner->Failure(), "line 23: expect pref float Nothing != 1: no such key");
    EXPECT_EQ(Prefs::GetInt("Taps"), 2);
    EXPECT_FALSE(Find("Canvas/Panel")->ActiveSelf());
    // Held in the frame the key went down and the ten after it.
    EXPECT_EQ(Probe()->leftFrames, 11);
    // A lower bound only: the wait of 0.5 seconds and the ten frames are counted, the frames taken
    // by clicks and keys come on top.
    EXPECT_GE(engine::Time::UnscaledNow() - start, 0.5 + 10 / 60.0);
}

TEST_F(ScriptRunnerTest, WritesPrefsThatLaterLinesAndTheGameRead) {
    // The extra spaces before "two words" are not part of the stored text, while the space inside
    // it is. The value 0.5 has an exact binary form, so == is a fair test for the float.
    auto runner = Run(R"(set pref int Taps 41
click Canvas/Tap
expect pref int Taps == 42
set pref text Last   two words
expect pref text Last == two words
set pref float Volume 0.5
expect pref float Volume == 0.5
expect text Canvas/Tap/Label == Tap
)");
    EXPECT_FALSE(runner->Failed()) << runner->Failure();
    EXPECT_EQ(Prefs::GetInt("Taps"), 42);
}

TEST_F(ScriptRunnerTest, AFailedCheckStopsTheRunAndSaysWhatWasFound) {
    struct Case {
        const char* script;
        const char* failure;
    };
    const Case cases[] = {
        {"click Canvas/Tap\n\nexpect pref int Taps > 1\nclick Canvas/Tap",
         "line 3: expect pref int Taps > 1: found 1"},
        {"click Canvas/Tap\nexpect pref text Taps == 1", "line 2: expect pref text Taps == 1: "
                                                         "found int 1"},
        {"click Canvas/Tap\nexpect pref text Last < a", "found \"tap button\""},
        {"expect active Canvas/Nothing", "line 1: expect active Canvas/Nothing: no object at "
                                         "that path"},
        {"expect inactive Canvas/Panel", "it is active"},
        {"key Escape\nexpect active Canvas/Panel/Close", "it is inactive (a parent is inactive)"},
        {"key Escape\nclick Canvas/Panel/Close", "line 2: click Canvas/Panel/Close: it is "
                                                 "inactive"},
        {"click Probe", "it is not a UI object"},
        {"release Canvas/Hold", "the script has not pressed it"},
        {"press Canvas/Hold\npress Canvas/Hold", "line 2: press Canvas/Hold: it is pressed "
                                                 "already"},
        {"expect event TAPPED", "not logged (0 events since the start)"},
        {"play IQ 2", "line 1: play IQ 2: no handler for play"},
        {"expect text Canvas/Tap/Label == Tap!", "found \"Tap\""},
        {"expect text Canvas/Tap/Label != Tap", "found \"Tap\""},
        {"expect text Canvas/Tap == Tap", "it has no text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Cases run on one scene, so each starts from empty prefs and a visible panel; the Escape
        // cases leave the panel hidden. The events file is not cleared, which is why the TAPPED
        // case, coming after cases that logged it, must still report 0 events since its own start.
        Prefs::DeleteAll();
        Find("Canvas/Panel")->SetActive(true);
        int taps = Prefs::GetInt("Taps");
        auto runner = Run(c.script);
        ASSERT_TRUE(runner->Failed());
        EXPECT_NE(runner->Failure().find(c.failure), std::string::npos) << runner->Failure();
        // Nothing after the failed line ran: the first case's second click never came.
        EXPECT_LE(Prefs::GetInt("Taps") - taps, 1);
    }
}

TEST_F(ScriptRunnerTest, APressCoveredByAnotherWidgetIsReported) {
    // The panel (drawn after the tap button) moved over it.
    auto* rect = FindComponent<engine::RectTransform>("Canvas/Panel");
    // Puts the panel at the tap button's own position. Close sits in the middle of the panel, so a
    // press on the centre of Tap now meets Close first, and the message names Close and not the
    // panel.
    rect->SetAnchoredPosition({0, 600});
    Frame();
    auto runner = Run("click Canvas/Tap");
    ASSERT_TRUE(runner->Failed());
    EXPECT_EQ(runner->Failure(), "line 1: click Canvas/Tap: covered by Canvas/Panel/Close");
    EXPECT_EQ(Prefs::GetInt("Taps"), 0);
}

TEST_F(ScriptRunnerTest, OnlyEventsLoggedSinceTheStartCount) {
    engine::Services::Analytics().LogEvent("BEFORE");
    auto runner = Run("expect event BEFORE");
    EXPECT_TRUE(runner->Failed());
    EXPECT_NE(runner->Failure().find("not logged (0 events"), std::string::npos);
    runner = Run("click Canvas/Tap\nexpect event TAPPED\nexpect event BEFORE");
    ASSERT_TRUE(runner->Failed());
    EXPECT_EQ(runner->Failure().rfind("line 3: ", 0), 0u) << runner->Failure();
}

TEST_F(ScriptRunnerTest, GameCommandsGoToTheirRegisteredHandler) {
    std::vector<std::string> got;
    // The handler gets the words after the command's name: for "play IQ 2" these are IQ and 2, so
    // words[1] is the level. Returning false fails the line, and the text put in error ends the
    // failure message.
    app::ScriptRunner::RegisterCommand(
        "play", [&](const std::vector<std::string>& words, std::string& error) {
            got = words;
            if (words[1] == "0") {
                error = "no level 0";
                return false;
            }
            return true;
        });
    auto ok = Run("play IQ 2\nframes 1");
    auto bad = Run("play IQ 0");
    // Registration outlives the runners, and the handler holds a reference to the local variable
    // got. It has to be gone before this test returns; a handler left behind would also break the
    // case above that expects none for play.
    app::ScriptRunner::UnregisterCommand("play");
    EXPECT_FALSE(ok->Failed()) << ok->Failure();
    EXPECT_TRUE(bad->Failed());
    EXPECT_EQ(bad->Failure(), "line 1: play IQ 0: no level 0");
    // Each call overwrites got, so the words of the second run are what remains.
    EXPECT_EQ(got, (std::vector<std::string>{"IQ", "0"}));
}

TEST_F(ScriptRunnerTest, WaitsAndFramesTakeTheirTime) {
    struct Case {
        const char* script;
        uint64_t frames;
    };
    // At 60 frames a second a wait of 1 takes 60 frames. A key or a click takes two, and "frames
    // 0" takes none, so the last case comes to 2 + 0.25 * 60 = 17.
    const Case cases[] = {{"wait 0", 0},
                          {"wait 1", 60},
                          {"frames 7", 7},
                          {"frames 0\nkey A", 2},
                          {"click Canvas/Tap\nwait 0.25", 2 + 15}};
    for (const Case& c : cases) {
        uint64_t before = engine::Time::FrameCount();
        auto runner = Run(c.script);
        EXPECT_FALSE(runner->Failed()) << c.script << ": " << runner->Failure();
        EXPECT_EQ(engine::Time::FrameCount() - before, c.frames) << c.script;
    }
}

TEST_F(ScriptRunnerTest, TakesScreenshots) {
    std::string file = ::testing::TempDir() + "script-shot-" + std::to_string(::getpid()) + ".png";
    // A picture left from an earlier run would otherwise satisfy the size check below.
    std::filesystem::remove(file);
    auto runner = Run("screenshot " + file);
    EXPECT_FALSE(runner->Failed()) << runner->Failure();
    // This form of file_size throws when the file is missing, which also fails the test.
    EXPECT_GT(std::filesystem::file_size(file), 0u);
    runner = Run("screenshot /no/such/folder/shot.png");
    EXPECT_TRUE(runner->Failed());
    EXPECT_NE(runner->Failure().find("was not written"), std::string::npos) << runner->Failure();
}

TEST_F(ScriptRunnerTest, AnInterruptedRunFailsAtTheLineItWasOn) {
    std::vector<app::ScriptParser::Error> errors;
    app::ScriptRunner runner(app::ScriptParser::Parse("frames 1\nwait 5\nframes 1", errors),
                             eventsFile);
    for (int i = 0; i < 10; ++i) {
        runner.Step();
        Frame();
    }
    runner.Interrupt();
    ASSERT_TRUE(runner.Failed());
    EXPECT_EQ(runner.Failure(), "line 2: wait 5: the run ended before this line finished");
}

// A full-screen ad takes the script's presses and keys as it takes a player's: none reaches the
// game under it, and the back key closes it once it may be closed.
TEST_F(ScriptRunnerTest, PressesAndKeysUnderAFullScreenAdGoToTheAd) {
    engine::SimulatedAdSettings settings;
    // Without this the ad could close by itself, and the test could not show that Escape closed
    // it.
    settings.autoClose = false;
    auto owned = std::make_unique<engine::SimulatedAdNetwork>(settings);
    // Services takes ownership in the next line, so a plain pointer is kept for the calls below.
    // It holds until the ads are replaced or the services are reset in TearDown.
    engine::SimulatedAdNetwork* ads = owned.get();
    engine::Services::SetAds(std::move(owned));
    ads->Load(engine::AdFormat::Interstitial, "unit");
    // Gives the simulated load time to finish, since Show is expected to succeed.
    Seconds(1);
    ASSERT_TRUE(ads->Show(engine::AdFormat::Interstitial));
    Frame();
    // The first Escape comes too early to close the ad. The wait of 3.5 seconds takes the script
    // past that point, the second Escape closes it, and the last click finds the game again.
    auto runner = Run(R"(click Canvas/Tap
key Escape
hold Left
frames 3
unhold Left
wait 3.5
key Escape
click Canvas/Tap
)");
    // A click taken by the ad does not fail its line, unlike one covered by another widget.
    EXPECT_FALSE(runner->Failed()) << runner->Failure();
    EXPECT_FALSE(ads->IsShowing());
    // Only the click after the ad counted; neither Escape reached the panel's Close.
    EXPECT_EQ(Prefs::GetInt("Taps"), 1);
    EXPECT_TRUE(Find("Canvas/Panel")->ActiveSelf());
    EXPECT_EQ(Probe()->leftFrames, 0);
}

} // namespace
