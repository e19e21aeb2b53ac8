#include "PanelFixture.h"

#include "engine/core/Log.h"
#include "game/base/PanelsShown.h"
#include "game/ui/ContinuePanel.h"
#include "game/ui/MessagePanel.h"
#include "game/ui/UINoInternetPanel.h"

using namespace engine;
using game::BackButtonController;
using game_ui_test::ProbePanel;

namespace {

class PanelTest : public game_ui_test::PanelFixture {};

// Open, close by the trigger, gone when the closing clip ends: in game time and over a frozen
// game alike.
TEST_F(PanelTest, ShowsAndClosesThroughItsAnimationAtAnyTimeScale) {
    for (float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        Time::SetTimeScale(timeScale);
        // The list is compared whole further down, so sounds left from the previous time scale
        // would make the second round fail.
        sounds.clear();
        auto* panel = MakePanel<ProbePanel>("Panel");
        panel->Init();
        panel->Show();
        EXPECT_TRUE(panel->gameObject->ActiveSelf());
        EXPECT_TRUE(back->Contains(panel));
        EXPECT_TRUE(panel->ani->IsInState("Open"));
        Seconds(0.5);

        panel->Hide();
        EXPECT_TRUE(panel->gameObject->ActiveSelf()) << "hiding only starts the animation";
        EXPECT_FALSE(back->Contains(panel));
        Frames(3);
        EXPECT_TRUE(panel->ani->IsInState("Close"));
        EXPECT_EQ(panel->deactives, 0);
        // With the three frames above this makes 21 frames, 0.35 s after Hide, by which time the
        // closing clip must have ended.
        Seconds(0.3);
        EXPECT_EQ(panel->deactives, 1) << "the closing clip's end calls Deactive";
        EXPECT_FALSE(panel->gameObject->ActiveSelf());
        EXPECT_EQ(sounds, (std::vector<std::string>{"popUpOpen@0.5", "popUpClose@0.5"}));

        // Shown again, it opens from the start.
        panel->Show();
        EXPECT_TRUE(panel->ani->IsInState("Open"));
        EXPECT_NEAR(panel->ani->NormalizedTime(), 0, 1e-4f);
        Destroy(panel->gameObject);
        Frame();
    }
}

TEST_F(PanelTest, ShownAgainWhileClosingStaysOpen) {
    auto* panel = MakePanel<ProbePanel>("Panel");
    panel->Init();
    panel->Show();
    Seconds(0.5);
    panel->Hide();
    // Four frames are enough to be inside the closing clip but not at its end, so Show interrupts
    // it midway.
    Frames(4);
    panel->Show();
    // A full second is far beyond the 0.35 s in which a closing panel is gone, so a closing clip
    // still running would have deactivated the panel by now.
    Seconds(1);
    EXPECT_EQ(panel->deactives, 0);
    EXPECT_TRUE(panel->gameObject->ActiveSelf());
    EXPECT_TRUE(panel->ani->IsInState("Open"));
    EXPECT_TRUE(back->Contains(panel));
}

TEST_F(PanelTest, WithoutAClosingAnimationHidesAtOnceAndHiddenPanelsStayQuiet) {
    auto* plain = MakePanel<ProbePanel>("Plain", false);
    plain->Init();
    // Hide comes before any Show here, so it must do nothing; only the later Hide, after a Show,
    // counts as a deactivation.
    plain->Hide();
    EXPECT_EQ(plain->deactives, 0) << "a panel never shown is not deactivated";
    plain->Show();
    plain->Hide();
    EXPECT_EQ(plain->deactives, 1);
    EXPECT_FALSE(plain->gameObject->ActiveSelf());
}

// The back key is blocked for a second after a panel opens, then closes it; presses closer
// than timeBetweenBack count once.
TEST_F(PanelTest, BackKeyWaitsASecondAfterOpeningAndDebounces) {
    for (float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        Time::SetTimeScale(timeScale);
        auto* first = MakePanel<ProbePanel>("First");
        auto* second = MakePanel<ProbePanel>("Second");
        first->Init();
        second->Init();
        first->Show();
        second->Show();
        Seconds(0.5);
        PressBack();
        EXPECT_EQ(second->backs, 0) << "within a second of opening";
        // The press at 0.5 s fell inside the block; this brings the time since opening to 1.1 s,
        // just past it.
        Seconds(0.6);
        PressBack();
        EXPECT_EQ(second->backs, 1);
        EXPECT_TRUE(second->IsClosing());
        Seconds(0.2);
        PressBack();
        EXPECT_EQ(first->backs, 0) << "0.2 s after the last press";
        // Now 0.6 s have passed since the press that closed Second and 0.4 s since the ignored
        // one, enough for First to get its turn.
        Seconds(0.4);
        PressBack();
        EXPECT_EQ(first->backs, 1);
        Seconds(1);
        EXPECT_FALSE(first->gameObject->ActiveSelf());
        EXPECT_FALSE(second->gameObject->ActiveSelf());
        EXPECT_TRUE(back->stack.empty());
        Destroy(first->gameObject);
        Destroy(second->gameObject);
        Frame();
    }
}

TEST_F(PanelTest, ManualRegistrationKeepsTheKeyBlockedUntilALaterOne) {
    auto* blocking = MakePanel<ProbePanel>("Blocking");
    auto* other = MakePanel<ProbePanel>("Other");
    blocking->Init();
    other->Init();
    other->Show();
    // Half a second leaves the one-second re-enable started by Other still pending, which is the
    // state the manual registration must cancel.
    Seconds(0.5);
    // A manual registration cancels the re-enable still pending from the one before.
    blocking->overrideBack = true;
    blocking->Show();
    EXPECT_FALSE(blocking->overrideBack) << "used once";
    // Far longer than the usual second, so a re-enable that had survived would show up as an
    // accepted press.
    Seconds(3);
    PressBack();
    EXPECT_EQ(blocking->backs, 0);
    EXPECT_FALSE(back->canBack);

    blocking->Hide();
    Seconds(0.5);
    // Other is on top again once Blocking has gone, so Hide removes its entry and the following
    // Show registers it anew. A panel already on the stack would not be added a second time.
    other->Hide();
    other->Show(); // an ordinary registration re-enables the key a second later
    Seconds(1.1);
    EXPECT_TRUE(back->canBack);
    PressBack();
    EXPECT_EQ(other->backs, 1);
}

TEST_F(PanelTest, RegistersOnceLogsAndUnregistersOnlyFromTheTop) {
    auto* a = MakePanel<ProbePanel>("A");
    auto* b = MakePanel<ProbePanel>("B");
    Log::BeginCapture();
    back->Register(a);
    back->Register(a);
    back->Register(b);
    std::string log = Log::EndCapture();
    EXPECT_NE(log.find("REG: A"), std::string::npos) << log;
    EXPECT_EQ(back->stack.size(), 2u);
    // A is covered by B, so this call changes nothing; only after B leaves is A the top entry.
    back->UnRegister(a);
    EXPECT_EQ(back->stack.size(), 2u) << "A is not on top";
    back->UnRegister(b);
    ASSERT_EQ(back->stack.size(), 1u);
    EXPECT_EQ(back->stack.back().Get(), static_cast<game::IBack*>(a));
}

// A panel hidden while another covers it leaves its entry behind; the back key passes over
// such entries (and those of destroyed panels) to the first panel still shown.
TEST_F(PanelTest, BackSkipsEntriesOfPanelsNoLongerShown) {
    auto* bottom = MakePanel<ProbePanel>("Bottom");
    auto* middle = MakePanel<ProbePanel>("Middle");
    auto* gone = MakePanel<ProbePanel>("Gone");
    auto* top = MakePanel<ProbePanel>("Top");
    for (ProbePanel* p : {bottom, middle, gone, top}) {
        p->Init();
        p->Show();
    }
    middle->Hide();
    EXPECT_EQ(back->stack.size(), 4u) << "not on top: the stack is unchanged";
    Destroy(gone->gameObject);
    // One wait serves two needs: Middle's closing clip ends, and the one-second block after the
    // last Show runs out.
    Seconds(1.1);
    EXPECT_FALSE(middle->gameObject->ActiveSelf());

    PressBack();
    EXPECT_EQ(top->backs, 1);
    // Keeps the second press clear of the debounce. The stack now holds Bottom, Middle and Gone,
    // so that press has to drop two dead entries before it reaches Bottom.
    Seconds(0.6);
    PressBack();
    EXPECT_EQ(middle->backs, 0);
    EXPECT_EQ(bottom->backs, 1);
    EXPECT_TRUE(back->stack.empty());

    // A panel still playing its closing clip is passed over too.
    auto* cover = MakePanel<ProbePanel>("Cover");
    cover->Init();
    bottom->Show();
    cover->Show();
    // Cover is on top at this point, so Bottom's entry stays behind. Cover then removes its own,
    // leaving Bottom as the sole entry, and no frame runs before Back, so Bottom is still active.
    bottom->Hide();
    cover->Hide();
    ASSERT_TRUE(bottom->gameObject->ActiveSelf()) << "still closing";
    back->Back();
    EXPECT_EQ(bottom->backs, 1) << "not again";
    EXPECT_TRUE(back->stack.empty());
}

} // namespace

// The level's world buttons read which of these panels are over the level.
TEST_F(PanelTest, MessageNoInternetAndContinuePanelsFlagThemselvesWhileShown) {
    game::PanelsShown::Reset();
    struct Case {
        const char* name;
        game::Panel* panel;
        game::PanelsShown::Kind kind;
    } cases[] = {
        {"message", MakePanel<game::MessagePanel>("Message", false), game::PanelsShown::Message},
        {"no internet", MakePanel<game::UINoInternetPanel>("NoInternet", false),
         game::PanelsShown::NoInternet},
        {"continue", MakePanel<game::ContinuePanel>("Continue", false),
         game::PanelsShown::Continue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.panel->Show();
        EXPECT_EQ(game::PanelsShown::shown, unsigned(c.kind));
        c.panel->Hide();
        EXPECT_EQ(game::PanelsShown::shown, 0u);
    }
    // One going away while shown takes its flag with it; other panels flag nothing.
    cases[0].panel->Show();
    MakePanel<ProbePanel>("Probe", false)->Show();
    engine::Destroy(cases[0].panel->gameObject);
    Frame();
    EXPECT_EQ(game::PanelsShown::shown, 0u);
}
