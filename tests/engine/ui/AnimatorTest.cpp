/*
 * Drives an Animator over a small panel built in the fixture, with a controller parsed from JSON
 * text. Showing the panel starts the default state, frames advance the clip, and the curves write
 * to the transform, image, canvas group and child objects while timed events call methods on
 * PanelProbe. Triggers, bools and exit times move it between states. The tests read the animated
 * objects and the probe's fields after a known number of frames, so the expected numbers depend on
 * the times in kPanel.
 */
#include "UIFixture.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

// A panel's own component: its closing clip ends by calling Deactive, which hides it.
class PanelProbe : public Component {
public:
    int deactivations = 0;
    int count = 0;
    float amount = 0;
    std::string said;
    // Clip events name their function as text, so these names must match the ones used in kPanel's
    // events.
    static void Describe(ComponentTypeBuilder<PanelProbe>& b) {
        ENGINE_METHODS(b, Deactive, Count, Amount, Say);
    }
    void Deactive() {
        ++deactivations;
        gameObject->SetActive(false);
    }
    // Adds up, so the total tells how often events fired: 1 from Open and 10 from each pass of
    // Pulse.
    void Count(int n) { count += n; }
    void Amount(float f) { amount = f; }
    void Say(std::string s) { said = s; }
};

// Exit time is a share of the clip: 1 on Open means its end, 0.5 seconds in. Idle and Hold both
// play Pulse, so a state's name and its clip's name can differ. Close has no way out and does not
// loop; its last event hides the panel. Changing a length or key time here changes the numbers the
// tests expect.
const char* kPanel = R"({
  "parameters": [{"name": "Close", "type": "trigger"}, {"name": "isHolding", "type": "bool"}],
  "defaultState": "Open",
  "states": [
    {"name": "Open", "clip": "Open",
     "transitions": [{"to": "Idle", "exitTime": 1}, {"to": "Close", "trigger": "Close"}]},
    {"name": "Idle", "clip": "Pulse",
     "transitions": [{"to": "Close", "trigger": "Close"}, {"to": "Hold", "bool": "isHolding"}]},
    {"name": "Hold", "clip": "Pulse",
     "transitions": [{"to": "Idle", "bool": "isHolding", "value": false}]},
    {"name": "Close", "clip": "Close"}
  ],
  "clips": [
    {"name": "Open", "length": 0.5,
     "curves": [
       {"path": "", "property": "scale", "keys": [[0, [0.5, 0.5, 1]], [0.5, [1, 1, 1]]]},
       {"path": "Dimmer", "component": "Image", "property": "color.a",
        "keys": [[0, 0], [0.5, 0.8]]},
       {"path": "Badge", "property": "active", "keys": [[0, false], [0.25, true]]}],
     "events": [{"time": 0, "function": "Count", "int": 1},
                {"time": 0.5, "function": "Say", "string": "opened"}]},
    {"name": "Pulse", "length": 1, "loop": true,
     "curves": [{"path": "", "property": "rotation.z", "keys": [[0, 0], [1, 90]]}],
     "events": [{"time": 0.5, "function": "Count", "int": 10}]},
    {"name": "Close", "length": 0.25,
     "curves": [{"path": "", "property": "scale", "keys": [[0, [1, 1, 1]], [0.25, [0, 0, 1]]]},
                {"path": "", "component": "CanvasGroup", "property": "alpha",
                 "keys": [[0, 1], [0.25, 0]], "interpolation": "smooth"}],
     "events": [{"time": 0.25, "function": "Amount", "float": 0.75},
                {"time": 0.25, "function": "Deactive"}]}
  ]
})";

class AnimatorTest : public testing_support::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        controller = AnimatorController::Parse(kPanel, "test panel");
        ASSERT_NE(controller, nullptr);
        Canvas* canvas = MakeCanvas();
        panel = MakeRect("Panel", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        // Hidden before the Animator is added, so nothing plays until a test shows the panel.
        panel->gameObject->SetActive(false);
        dimmer = MakeRect("Dimmer", panel, {0, 0}, {1, 1}, {0, 0}, {0, 0})
                     ->gameObject->AddComponent<Image>();
        badge = MakeRect("Badge", panel, {0, 0}, {0, 0}, {0, 0}, {10, 10})->gameObject;
        probe = panel->gameObject->AddComponent<PanelProbe>();
        group = panel->gameObject->AddComponent<CanvasGroup>();
        animator = panel->gameObject->AddComponent<Animator>();
        animator->controller = controller;
    }
    void TearDown() override {
        // The time scale is global and would carry over into later tests.
        Time::SetTimeScale(1);
        UIFixture::TearDown();
    }
    Vector3 Scale() const { return panel->transform->LocalScale(); }

    std::shared_ptr<const AnimatorController> controller;
    RectTransform* panel = nullptr;
    Image* dimmer = nullptr;
    GameObject* badge = nullptr;
    PanelProbe* probe = nullptr;
    CanvasGroup* group = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, OpensPlaysOnAndClosesOnTheTriggerWithItsEndEvent) {
    panel->gameObject->SetActive(true);
    EXPECT_TRUE(animator->IsInState("Open"));
    EXPECT_NEAR(Scale().x, 0.5f, 1e-4f) << "the first pose shows at once";
    EXPECT_FALSE(badge->ActiveSelf());
    Frame();
    EXPECT_EQ(probe->count, 1) << "the event at time 0";
    Seconds(0.25);
    // One frame and then 0.25 seconds are 16 frames of 1/60 second, 0.267 seconds of the 0.5
    // second clip, or 16/30 of the way: scale 0.5 + 0.5 x 0.533 = 0.767 and alpha 0.8 x 0.533 =
    // 0.427. The badge's key at 0.25 has just passed.
    EXPECT_NEAR(Scale().x, 0.5f + 0.5f * (16.0f / 30), 0.02f);
    EXPECT_NEAR(dimmer->color.a, 0.8f * (16.0f / 30), 0.02f);
    EXPECT_TRUE(badge->ActiveSelf());
    Seconds(0.3);
    EXPECT_EQ(probe->said, "opened");
    EXPECT_TRUE(animator->IsInState("Idle")) << "left at its exit time";
    EXPECT_NEAR(Scale().x, 1, 1e-4f);
    // The looping clip fires its event once a pass.
    Seconds(2);
    // Idle has run a little over 2 seconds, so Pulse's event at 0.5 fired in two passes: 1 + 10 +
    // 10 = 21.
    EXPECT_EQ(probe->count, 21);

    animator->SetTrigger("Close");
    Frame();
    EXPECT_TRUE(animator->IsInState("Close"));
    Seconds(0.1);
    // About 0.1 of 0.25 seconds in, on a smooth curve, so only the bounds are checked.
    EXPECT_LT(group->alpha, 1);
    EXPECT_GT(group->alpha, 0);
    Seconds(0.2);
    EXPECT_EQ(probe->deactivations, 1);
    EXPECT_FALSE(panel->gameObject->ActiveSelf()) << "the end of the clip hid the panel";
    EXPECT_FLOAT_EQ(probe->amount, 0.75f) << "events at the same time all fire, in order";
}

TEST_F(AnimatorTest, ShowingAgainRestartsTheDefaultStateAndClearsTriggers) {
    panel->gameObject->SetActive(true);
    Seconds(1);
    animator->SetTrigger("Close");
    Seconds(0.5);
    ASSERT_FALSE(panel->gameObject->ActiveSelf());
    // A trigger set while hidden, or left unused, does not survive the next showing.
    animator->SetTrigger("Close");
    panel->gameObject->SetActive(true);
    EXPECT_TRUE(animator->IsInState("Open"));
    EXPECT_NEAR(Scale().x, 0.5f, 1e-4f);
    // Open also has a transition on Close, so a surviving trigger would have left it within these
    // 0.2 seconds, well before its exit at 0.5.
    Seconds(0.2);
    EXPECT_TRUE(animator->IsInState("Open"));
}

TEST_F(AnimatorTest, UnscaledAnimatorRunsAtTimeScaleZero) {
    Time::SetTimeScale(0);
    panel->gameObject->SetActive(true);
    Seconds(1);
    EXPECT_TRUE(animator->IsInState("Open")) << "scaled time stands still";
    EXPECT_NEAR(Scale().x, 0.5f, 1e-4f);

    // Switched while the panel is showing: Open goes on from its start and is over after 0.5 of
    // the next second.
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    Seconds(1);
    EXPECT_TRUE(animator->IsInState("Idle"));
    animator->SetTrigger("Close");
    Seconds(0.5);
    EXPECT_EQ(probe->deactivations, 1) << "a panel opened at time scale 0 can close";
}

TEST_F(AnimatorTest, BoolsPlayStatesAndPlayJumpsToAState) {
    panel->gameObject->SetActive(true);
    Seconds(0.6);
    animator->SetBool("isHolding", true);
    Frame();
    EXPECT_TRUE(animator->IsInState("Hold"));
    animator->SetBool("isHolding", false);
    Frame();
    EXPECT_TRUE(animator->IsInState("Idle"));
    animator->PlayAt("Pulse", 0.5f);
    EXPECT_EQ(animator->CurrentStateName(), "Idle") << "Pulse is a clip, not a state";
    // Halfway through Pulse's 0 to 90 degree turn is 45, and the pose is applied without a frame.
    animator->PlayAt("Idle", 0.5f);
    EXPECT_NEAR(panel->transform->LocalEulerAngles().z, 45, 0.01f);
    // Disabling the component freezes the pose.
    animator->SetEnabled(false);
    // Had it gone on playing, the angle would have grown by 22.5 to 67.5.
    Seconds(0.25);
    EXPECT_NEAR(panel->transform->LocalEulerAngles().z, 45, 0.01f);
}

TEST_F(AnimatorTest, ControllerFaultsAreLoggedAndLeftOut) {
    Log::BeginCapture();
    // Text that is not JSON and a controller without states give no controller at all; the smaller
    // faults below are dropped one by one.
    EXPECT_EQ(AnimatorController::Parse("not json", "broken"), nullptr);
    EXPECT_EQ(AnimatorController::Parse(R"({"states": []})", "empty"), nullptr);
    auto c = AnimatorController::Parse(R"({
      "parameters": [{"name": "Go", "type": "trigger"}],
      "states": [{"name": "A", "clip": "Missing",
                  "transitions": [{"to": "Nowhere", "trigger": "Go"},
                                  {"to": "A", "trigger": "Stop"}, {"to": "A"}]}],
      "clips": [{"name": "C", "curves": [{"property": "scale", "keys": [[0, 1], [1, [1, 2]]]}]}]
    })",
                                       "faulty");
    std::string log = Log::EndCapture();
    ASSERT_NE(c, nullptr);
    // All three are dropped: Nowhere is no state, Stop is no declared parameter, and the last has
    // no condition.
    EXPECT_TRUE(c->states[0].transitions.empty());
    EXPECT_EQ(c->states[0].clip, -1);
    ASSERT_EQ(c->clips.size(), 1u);
    EXPECT_EQ(c->clips[0].curves[0].keys.size(), 1u) << "the mismatched key is dropped";
    for (const char* expected : {"broken", "Missing", "Nowhere", "Stop", "no condition"})
        EXPECT_NE(log.find(expected), std::string::npos) << expected;

    // Curves that name nothing, and events no component takes, are skipped with a warning.
    auto odd = AnimatorController::Parse(R"({
      "states": [{"name": "S", "clip": "C"}],
      "clips": [{"name": "C", "length": 0.1,
                 "curves": [{"path": "Ghost", "property": "scale", "keys": [[0, [2, 2, 2]]]},
                            {"property": "noSuchField", "keys": [[0, 1]]}],
                 "events": [{"time": 0, "function": "Nobody"}]}]
    })",
                                         "odd");
    // Swapped in while the panel is still hidden, so showing it starts the new controller.
    animator->controller = odd;
    Log::BeginCapture();
    panel->gameObject->SetActive(true);
    Seconds(0.2);
    log = Log::EndCapture();
    EXPECT_NE(log.find("Ghost"), std::string::npos);
    EXPECT_NE(log.find("noSuchField"), std::string::npos);
    EXPECT_NE(log.find("Nobody"), std::string::npos);
    EXPECT_TRUE(panel->gameObject->ActiveSelf());
}

} // namespace
