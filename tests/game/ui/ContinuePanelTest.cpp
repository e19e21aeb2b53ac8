/*
 * Runs the shipped continue offer over a simulated ad network and checks when it opens, unlocks,
 * answers and closes. Each SetUp call hands the panel one hero's callback, which writes to the
 * answers list, so the tests can read who was answered, how, and how often. An ad watched to its
 * end answers the waiting heroes; an ad that fails or is cut short leaves them waiting, and
 * leaving the level drops them. Tests that need an ad call MakeHub before Continue.
 */
#include "../services/AdsFixture.h"

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/base/PrefInfo.h"
#include "game/flow/GameController.h"
#include "game/ui/ContinuePanel.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

namespace game_services_test {
namespace {

using game::ContinuePanel;

// The shipped continue offer over the ad hub, and a director without a level to restart.
class ContinuePanelTest : public AdsFixture {
protected:
    ContinuePanel* panel = nullptr;
    game::GameController* director = nullptr;
    std::vector<std::string> answers;

    void SetUp() override {
        AdsFixture::SetUp();
        director =
            engine::GameObject::Create("GameController")->AddComponent<game::GameController>();
        panel = LoadPanel<ContinuePanel>("prefabs/ui/ContinuePanel");
        ASSERT_NE(panel, nullptr);
    }
    // The callback keeps its own copy of the name but points back to this fixture. Hero("A")
    // called with true adds "A continues".
    ContinuePanel::Callback Hero(const std::string& name) {
        return [this, name](bool continued) {
            answers.push_back(name + (continued ? " continues" : " gives up"));
        };
    }
    bool Shown() const { return panel->gameObject->ActiveSelf(); }
    // An offer that was not paid for must be left as it was: on screen, without a result, and with
    // its one hero still waiting.
    void ExpectStillOpen() {
        EXPECT_TRUE(Shown());
        EXPECT_TRUE(answers.empty());
        EXPECT_FALSE(panel->result);
        EXPECT_EQ(panel->PendingCallbacks(), 1u);
    }
    void PressBack() {
        engine::Input::InjectKey("Escape", true);
        // The key is held for one frame, so an update sees it go down. The 20 frames after its
        // release leave time for a wrongly started closing to show.
        Frame();
        engine::Input::InjectKey("Escape", false);
        Frames(20);
    }
};

TEST_F(ContinuePanelTest, TheCountdownOnlyUnlocksRestartAndDecline) {
    game::PrefInfo::Set_MoreHeart(5);
    panel->SetUp(Hero("A"));
    Frame();
    EXPECT_EQ(panel->moreHeartText->GetText(), "+5");
    // The countdown starts at 3 and shows whole seconds rounded down: just under 3 shows "2", and
    // about 1.5 shows "1". After some 3.5 seconds it has run out and the buttons unlock.
    EXPECT_EQ(panel->timeText->GetText(), "2");
    EXPECT_FALSE(panel->replayBtn->interactable);
    EXPECT_EQ(panel->replayBtnImg->sprite, panel->replayGreySprite);
    EXPECT_FALSE(panel->noThanksBtn->ActiveSelf());
    Seconds(1.5);
    EXPECT_EQ(panel->timeText->GetText(), "1");
    Seconds(2);
    EXPECT_TRUE(panel->replayBtn->interactable);
    EXPECT_EQ(panel->replayBtnImg->sprite, panel->replaySprite);
    EXPECT_TRUE(panel->noThanksBtn->ActiveSelf());
    EXPECT_FLOAT_EQ(panel->timeImg->fillAmount, 0);
    Seconds(10);
    EXPECT_TRUE(Shown()); // it never closes by itself
    EXPECT_TRUE(answers.empty());
}

TEST_F(ContinuePanelTest, SkippingTwiceEndsTheCountdownAtOnce) {
    panel->SetUp(Hero("A"));
    // Two skips use up the full 3 seconds. The button is checked after one more frame, in which
    // the panel can react to the empty timer.
    panel->Skip();
    panel->Skip();
    EXPECT_FLOAT_EQ(panel->timer, 0);
    Frame();
    EXPECT_TRUE(panel->replayBtn->interactable);
}

TEST_F(ContinuePanelTest, AWatchedAdContinuesEveryHeroThatDiedMeanwhileOnce) {
    MakeHub();
    Seconds(1);
    panel->SetUp(Hero("A"));
    Seconds(1);
    // The second hero dies while the offer is open: added, the countdown goes on.
    panel->SetUp(Hero("B"));
    EXPECT_EQ(panel->PendingCallbacks(), 2u);
    // After one second about 2 are left. A restarted countdown would be back at 3, so 2.5 tells
    // the two apart.
    EXPECT_LT(panel->timer, 2.5f);
    panel->Continue();
    Seconds(12);
    EXPECT_THAT(answers, testing::ElementsAre("A continues", "B continues"));
    EXPECT_FALSE(Shown());
    // More time passes to show that neither hero is answered a second time.
    Seconds(5);
    EXPECT_EQ(answers.size(), 2u);
}

TEST_F(ContinuePanelTest, AHeroDyingWhileAPaidOfferClosesGetsAnOfferOfItsOwn) {
    MakeHub();
    Seconds(1);
    panel->SetUp(Hero("A"));
    panel->Continue();
    // Stops on the frame where the ad has paid, while the panel is still closing. The frame limit
    // ends the loop if that never happens, and the assertion below then fails.
    while (!panel->result && engine::Time::FrameCount() < 2000)
        Frame();
    ASSERT_TRUE(panel->IsClosing()); // the closing animation runs
    panel->SetUp(Hero("B"));
    EXPECT_THAT(answers, testing::ElementsAre("A continues"));
    // B arrived too late for A's ad. Once the closing is over the offer must be open again, with B
    // alone waiting and unanswered.
    Seconds(1);
    EXPECT_TRUE(panel->IsShown());
    EXPECT_EQ(panel->PendingCallbacks(), 1u);
    EXPECT_THAT(answers, testing::ElementsAre("A continues"));
}

TEST_F(ContinuePanelTest, AnOpeningStartsWithoutTheLastOnesResult) {
    MakeHub();
    Seconds(1);
    panel->SetUp(Hero("A"));
    panel->Continue();
    Seconds(12);
    // The result outlives the closing and is cleared only by the next SetUp, which also puts the
    // timer back to 3.
    ASSERT_TRUE(panel->result);
    panel->SetUp(Hero("B"));
    EXPECT_FALSE(panel->result);
    EXPECT_FLOAT_EQ(panel->timer, 3);
    EXPECT_EQ(panel->PendingCallbacks(), 1u);
}

TEST_F(ContinuePanelTest, AnAdThatFindsNoFillChangesNothing) {
    UseAds(*engine::SimulatedAdSettings::FromMode("nofill"));
    MakeHub();
    panel->SetUp(Hero("A"));
    panel->Continue();
    Seconds(12);
    ExpectStillOpen();
}

TEST_F(ContinuePanelTest, AnAdClosedEarlyChangesNothing) {
    MakeHub();
    Seconds(1);
    panel->SetUp(Hero("A"));
    panel->Continue();
    Seconds(4);
    // The assertion makes sure an ad was really on screen to be closed. The wait after it leaves
    // room for a late reward, which must not come.
    ASSERT_TRUE(Network().Close());
    Seconds(12);
    ExpectStillOpen();
}

TEST_F(ContinuePanelTest, TheBackKeyNeitherClosesNorAnswers) {
    panel->SetUp(Hero("A"));
    PressBack();
    PressBack();
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(answers.empty());
}

// The offer can be left through the panel's own buttons or through the director, and both ways
// must drop the callbacks without calling them.
TEST_F(ContinuePanelTest, LeavingOrRestartingTheLevelClosesTheOfferUnanswered) {
    struct Case {
        const char* what;
        std::function<void(ContinuePanel&, game::GameController&)> leave;
    } cases[] = {
        {"restart button", [](ContinuePanel& p, game::GameController&) { p.Replay(); }},
        {"home button", [](ContinuePanel& p, game::GameController&) { p.ToHome(); }},
        {"director retry", [](ContinuePanel&, game::GameController& d) { d.Retry(); }},
        {"director home", [](ContinuePanel&, game::GameController& d) { d.ToHome(); }},
        {"director close", [](ContinuePanel&, game::GameController& d) { d.Close(); }},
    };
    MakeHub();
    for (const Case& c : cases) {
        Seconds(1);
        answers.clear();
        panel->SetUp(Hero("A"));
        // Two heroes wait, so dropping just one of them would show in the count below.
        panel->SetUp(Hero("B"));
        panel->Continue(); // an ad still playing when the level goes
        Seconds(1);
        c.leave(*panel, *director);
        Seconds(1);
        EXPECT_FALSE(Shown()) << c.what;
        EXPECT_EQ(panel->PendingCallbacks(), 0u) << c.what;
        Seconds(12); // the ad pays out after the level is gone
        EXPECT_TRUE(answers.empty()) << c.what;
        EXPECT_FALSE(Shown()) << c.what;
    }
}

} // namespace
} // namespace game_services_test
