// The small tutorial pieces: level 1's hand hint and its analytics, the hand marker, the
// pop-up's animation events and the self-hiding handler.
#include "game/player/HanTutLevel1.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/detail/SkeletonLibrary.h"
#include "engine/content/Resources.h"
#include "engine/core/EventChannel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/device/AppInfo.h"
#include "engine/device/Device.h"
#include "engine/prefs/Prefs.h"
#include "game/base/GameEvents.h"
#include "game/base/LevelInPlay.h"
#include "game/base/PrefInfo.h"
#include "game/player/Deactivehandler.h"
#include "game/player/HandTut.h"
#include "game/player/TutPopUp1.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using game::LevelInPlay;
using game::PrefInfo;

// Stands in for the installed app with a fixed version, so the event name a test expects can be
// written out: "1.4.5" has to come back as "Tut_Level1_Version_1_4_5".
class VersionedApp : public engine::AppInfo {
public:
    std::string Version() const override { return "1.4.5"; }
    bool IsAppInstalled(std::string_view) const override { return false; }
    void RequestQuit() override {}
    bool QuitRequested() const override { return false; }
};

class TutorialPiecesTest : public testing_support::EngineFixture {
protected:
    // Starts from a default preference store and a reset level state, since both decide whether
    // the hint shows. The event handler copies the name into a std::string, so later comparisons
    // do not depend on the event still existing.
    void SetUp() override {
        engine::Prefs::SetStore(nullptr);
        LevelInPlay::Reset();
        engine::Device::SetApp(std::make_unique<VersionedApp>());
        listener = GameObject::Create("Analytics");
        engine::EventChannel<game::TutorialShown>::Subscribe(
            [this](const game::TutorialShown& e) { logged.emplace_back(e.name); }, listener);
    }
    // The app, the preferences and the level in play are static state shared by the whole test
    // program, so they are reset here to keep one test from steering the next.
    void TearDown() override {
        engine::Device::Reset();
        engine::Prefs::SetStore(nullptr);
        LevelInPlay::Reset();
    }
    // Creates the hint and runs one frame before returning, so its start-up decision has been made
    // by the time a test looks. The level and the preference must therefore be set before this
    // call.
    GameObject* Hint() {
        auto* go = GameObject::Create("Hint");
        go->AddComponent<game::HanTutLevel1>();
        Frame();
        return go;
    }
    GameObject* listener = nullptr;
    std::vector<std::string> logged;
};

// EventName is checked first on a version with a two-digit part: dots become underscores and the
// digits stay as they are. The table then runs the component itself against the level and the
// stored flag.
TEST_F(TutorialPiecesTest, LevelOneHintShowsOnceAndIsCountedWithTheVersion) {
    EXPECT_EQ(game::HanTutLevel1::EventName("2.10.0"), "Tut_Level1_Version_2_10_0");

    struct Case {
        const char* name;
        int level;
        int firstTutHand;
        bool shown;
        bool counted;
    } cases[] = {{"first play of level 1", 1, 0, true, true},
                 {"level 1 again", 1, 1, false, false},
                 // Elsewhere it leaves itself and the key alone.
                 {"another level", 2, 0, true, false}};
    // Each round makes a new hint, while the preferences and the log outlive it, so the log is
    // cleared and both inputs are written again before the hint is built.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logged.clear();
        LevelInPlay::level = c.level;
        PrefInfo::kFirstTutHand.Set(c.firstTutHand);
        GameObject* hint = Hint();
        EXPECT_EQ(hint->ActiveSelf(), c.shown);
        EXPECT_EQ(logged, c.counted ? std::vector<std::string>{"Tut_Level1_Version_1_4_5"}
                                    : std::vector<std::string>{});
        // A counted showing moves the flag from 0 to 1, which is what hides the hint in the second
        // row. The other rows must leave it alone: 1 stays 1 on the replay and 0 stays 0 on level
        // 2.
        EXPECT_EQ(PrefInfo::kFirstTutHand.Get(), c.counted ? 1 : c.firstTutHand);
    }
}

// The marker registers itself as Instance even though it ends its first frame inactive, so other
// code can still reach it and call SetUp. SetUp both places and shows it.
TEST_F(TutorialPiecesTest, HandMarkerHidesItselfUntilPlaced) {
    auto* go = GameObject::Create("Hand");
    auto* hand = go->AddComponent<game::HandTut>();
    Frame();
    EXPECT_EQ(game::HandTut::Instance.Get(), hand);
    EXPECT_FALSE(go->ActiveSelf());
    hand->SetUp({2, 3, 0});
    EXPECT_TRUE(go->ActiveSelf());
    EXPECT_EQ(go->transform->LocalPosition(), engine::Vector3(2, 3, 0));
    hand->Hide();
    EXPECT_FALSE(go->ActiveSelf());
    // The frame after Destroy lets the removal finish before Instance is expected to read as null.
    engine::Destroy(go);
    Frame();
    EXPECT_EQ(game::HandTut::Instance.Get(), nullptr);
}

// An event carries an index into anims, a clip name and a number that is 1 for looping and 0 for
// playing once. PlayAnim switches the clip at once, while AddAnim waits for the current one to
// end.
TEST_F(TutorialPiecesTest, PopUpEventsPlayOrQueueOnTheNamedSkeleton) {
    engine::Resources::SetRoot(TWINEXIT_CONTENT_DIR);
    auto* go = GameObject::Create("PopUp");
    auto* popUp = go->AddComponent<game::TutPopUp1>();
    auto* skeleton =
        GameObject::Create("Hand", go->transform)->AddComponent<engine::SkeletonGraphic>();
    skeleton->SetSkeletonData(engine::SkeletonLibrary::Load("skeletons/hand.json"));
    popUp->anims = {skeleton};

    popUp->PlayAnim({0, "click3", 0});
    EXPECT_EQ(skeleton->CurrentAnimationName(), "click3");
    popUp->AddAnim({0, "click_loop", 1});
    EXPECT_EQ(skeleton->CurrentAnimationName(), "click3");
    // 0.7 s runs 0.1 s past the end of click3, enough for the queued clip to have taken over.
    Seconds(0.7); // click3 is 0.6 s, played once
    EXPECT_EQ(skeleton->CurrentAnimationName(), "click_loop");
    Seconds(1);
    EXPECT_EQ(skeleton->CurrentAnimationName(), "click_loop"); // looping

    // A clip naming a skeleton the pop-up lacks is logged, not a crash.
    engine::Log::BeginCapture();
    // With one skeleton the sole valid index is 0, so 1 and -1 test both sides of the range.
    // Neither call may disturb the clip already playing.
    popUp->PlayAnim({1, "click3", 0});
    popUp->AddAnim({-1, "click3", 0});
    std::string log = engine::Log::EndCapture();
    EXPECT_NE(log.find("no skeleton 1 of 1"), std::string::npos) << log;
    EXPECT_NE(log.find("no skeleton -1 of 1"), std::string::npos) << log;
    EXPECT_EQ(skeleton->CurrentAnimationName(), "click_loop");
}

TEST_F(TutorialPiecesTest, DeactivehandlerHidesItsObject) {
    auto* go = GameObject::Create("Tip");
    go->AddComponent<game::Deactivehandler>()->Deactive();
    EXPECT_FALSE(go->ActiveSelf());
}

} // namespace
