/*
 * Records a made-up player session, turns it into script text and plays that text on a fresh copy
 * of the scene to see that both end alike. Play injects raw pointer and key input while a
 * ScriptRecorder runs as an engine system; State then reads the marks left by ScriptProbe. The
 * recorded text is checked as a list of commands, then parsed and run through ScriptScene's Run. A
 * second test looks at where a quick tap ends and a long press begins.
 */
#include "ScriptTestScene.h"

#include "app/script/ScriptRecorder.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using engine::Input;
using engine::PointerPhase;
using engine::Prefs;

namespace {

class ScriptRecorderTest : public script_test::ScriptScene {
protected:
    // Gives the middle of the widget's rectangle as it stands at the time of the call. The path
    // must name an object with a RectTransform, since the result is used without a check.
    engine::Vector2 Centre(const std::string& path) {
        engine::Rect r = FindComponent<engine::RectTransform>(path)->ScreenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // A player's session: inputs as the platform delivers them (pointer 0 is the mouse).
    void Play() {
        Frames(20);
        // The pointer lands on the label, yet the recording is expected to say Canvas/Tap: the
        // widget that takes the click is named, not the child under the pointer.
        Input::InjectPointer(0, PointerPhase::Began, Centre("Canvas/Tap/Label"));
        Frames(6);
        Input::InjectPointer(0, PointerPhase::Ended, Centre("Canvas/Tap/Label"));
        Frames(30);
        // Held long, and let go off the widget: a press and a release, not a click.
        Input::InjectPointer(0, PointerPhase::Began, Centre("Canvas/Hold"));
        Frames(40);
        // The pointer leaves Hold before it goes up, and the release is still expected under
        // Hold's path, with Held back at 0.
        Input::InjectPointer(0, PointerPhase::Moved, {5, 5});
        Input::InjectPointer(0, PointerPhase::Ended, {5, 5});
        Frames(12);
        Input::InjectKey("Left", true);
        Frames(45);
        Input::InjectKey("Left", false);
        Frames(10);
        // A press on nothing is no UI input: not written.
        Input::InjectPointer(0, PointerPhase::Began, {5, 5});
        Input::InjectPointer(0, PointerPhase::Ended, {5, 5});
        Frames(3);
        Input::InjectKey("Escape", true);
        Frame();
        Input::InjectKey("Escape", false);
        Frames(25);
    }
    // What a session leaves behind, compared field by field through the defaulted operator.
    struct EndState {
        int taps, held;
        bool panel;
        int leftFrames;
        bool operator==(const EndState&) const = default;
    };
    EndState State() {
        // The default of -1 tells a key that was never written apart from a stored 0.
        return {Prefs::GetInt("Taps", -1), Prefs::GetInt("Held", -1),
                Find("Canvas/Panel")->ActiveSelf(), Probe()->leftFrames};
    }
};

// Keeps the commands in order and drops blank lines, comments and waits, so the expected list does
// not depend on timing. Searching backwards from position 0 can only match at the start of a line.
std::vector<std::string> CommandLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#' && line.rfind("wait ", 0) != 0) lines.push_back(line);
    return lines;
}

TEST_F(ScriptRecorderTest, WritesASessionThatReplaysToTheSameEnd) {
    app::ScriptRecorder recorder;
    // The engine is given a pointer to a local object, so the recorder has to be removed again
    // before the test returns.
    engine.AddSystem(&recorder);
    uint64_t startFrame = engine::Time::FrameCount();
    Play();
    uint64_t played = engine::Time::FrameCount() - startFrame;
    engine.RemoveSystem(&recorder);
    EndState recorded = State();
    // One tap, Hold let go, the panel closed by Escape, and Left down for the 45 frames between
    // its two key events.
    EXPECT_EQ(recorded, (EndState{1, 0, false, 45}));

    std::string text = recorder.Text();
    EXPECT_EQ(CommandLines(text), (std::vector<std::string>{"click Canvas/Tap", "press Canvas/Hold",
                                                            "release Canvas/Hold", "hold Left",
                                                            "unhold Left", "key Escape"}))
        << text;
    std::string file =
        ::testing::TempDir() + "recorded-session-" + std::to_string(::getpid()) + ".txt";
    ASSERT_TRUE(recorder.Save(file));
    std::vector<app::ScriptParser::Error> errors;
    auto commands = app::ScriptParser::ParseFile(file, errors);
    ASSERT_TRUE(errors.empty()) << app::ScriptParser::Describe(errors[0]);

    // The same scene from the start, a fresh store, and the script in place of the player.
    for (engine::GameObject* root : engine.Roots())
        engine::Destroy(root);
    Frame();
    // With the old store kept, Taps would start at 1 and the replay would end at 2.
    Prefs::SetStore(std::make_unique<engine::MemoryPrefStore>());
    ASSERT_TRUE(LoadSceneText(script_test::kScene));
    Frame();
    uint64_t replayStart = engine::Time::FrameCount();
    auto runner = Run(text);
    EXPECT_FALSE(runner->Failed()) << runner->Failure();
    EXPECT_EQ(State(), recorded);
    // The waits keep the session's pace.
    uint64_t replayed = engine::Time::FrameCount() - replayStart;
    EXPECT_NEAR(double(replayed), double(played), 1.0);
}

TEST_F(ScriptRecorderTest, AQuickKeyIsAKeyAndAQuickTapOnAWidgetIsAClick) {
    app::ScriptRecorder recorder;
    engine.AddSystem(&recorder);
    // Within one frame, and a release a tap's length later.
    Input::InjectKey("Return", true);
    // Down and up both arrive before a frame has run, and the pair must still come out as one key
    // line.
    Input::InjectKey("Return", false);
    Frame();
    Input::InjectPointer(3, PointerPhase::Began, Centre("Canvas/Hold"));
    Input::InjectPointer(3, PointerPhase::Ended, Centre("Canvas/Hold"));
    Frame();
    Input::InjectPointer(4, PointerPhase::Began, Centre("Canvas/Panel/Close"));
    // Runs five frames past the tap limit at 60 frames a second. The pointer then goes up on the
    // same widget, so only the length of the hold makes this a press and a release instead of a
    // click.
    Frames(int(app::ScriptRecorder::kTapSeconds * 60) + 5);
    Input::InjectPointer(4, PointerPhase::Ended, Centre("Canvas/Panel/Close"));
    Frame();
    engine.RemoveSystem(&recorder);
    EXPECT_EQ(CommandLines(recorder.Text()),
              (std::vector<std::string>{"key Return", "click Canvas/Hold",
                                        "press Canvas/Panel/Close", "release Canvas/Panel/Close"}))
        << recorder.Text();
}

} // namespace
