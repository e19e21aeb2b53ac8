/*
 * Drives the demo scenes inside the test process and checks what their components do in response.
 * SetUp fixes the screen size and registers the components; each test then calls Load, finds
 * objects by their path in the scene, and sends input through Tap or Key. Time moves only when a
 * test runs Frame or Seconds, so every check depends on the frames run before it. Services are
 * shared between tests, which is why TearDown resets them.
 */
#include "app/RegisterComponents.h"
#include "app/sample/DemoAdButton.h"
#include "app/sample/DemoComponents.h"
#include "app/sample/DemoParticleTarget.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/TrailRenderer.h"
#include "engine/services/Services.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "support/SceneHarness.h"

#include <gmock/gmock.h>

#include <cmath>

using namespace engine;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// A demo scene loaded as the program loads it, at the window's default size, driven by taps at
// the centres of its widgets as a player's finger would land.
class DemoSceneTest : public testing_support::SceneHarness {
protected:
    void SetUp() override {
        Screen::Set(540, 960);
        Screen::SetSafeArea({0, 0, 540, 960});
        app::RegisterComponents();
        // The demo's own components, such as DemoAdButton, are registered as well, before any
        // scene that holds them is loaded.
        app::RegisterDemoComponents();
    }
    void TearDown() override { Services::Reset(); }

    // Loads the scene and returns what it logged while loading and starting.
    std::string Load(const std::string& path) {
        Log::BeginCapture();
        bool loaded = LoadSceneFile(path);
        // One frame runs before the capture ends, so that messages logged as the components start
        // are returned too.
        Frame();
        std::string log = Log::EndCapture();
        EXPECT_TRUE(loaded) << path;
        return log;
    }

    void Tap(const std::string& widget) {
        auto* rect = FindComponent<RectTransform>(widget);
        // A missing widget ends only this helper, since a fatal assertion returns from the
        // function it is in; the calling test is marked failed but goes on.
        ASSERT_NE(rect, nullptr) << widget;
        Rect r = rect->ScreenRect();
        Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
        Input::InjectPointer(1, PointerPhase::Began, centre);
        // Press and release get a frame each, so that the widgets see the pointer go down before
        // it comes up.
        Frame();
        Input::InjectPointer(1, PointerPhase::Ended, centre);
        Frame();
    }

    void Key(const char* name) {
        Input::InjectKey(name, true);
        Frame();
        Input::InjectKey(name, false);
        Frame();
    }
};

TEST_F(DemoSceneTest, DemoScenesLoadWithoutComplaints) {
    for (const char* path : {"scenes/RenderDemo.json", "scenes/AnimAudioDemo.json",
                             "scenes/SkinSheet.json", "scenes/AnimSheet.json"}) {
        std::string log = Load(path);
        EXPECT_THAT(log, Not(HasSubstr("error: "))) << path;
        EXPECT_THAT(log, Not(HasSubstr("warning: "))) << path;
    }
}

TEST_F(DemoSceneTest, RenderDemoParticlesHitTheAnvilAndTheCometLeavesATrail) {
    Load("scenes/RenderDemo.json");
    auto* sparks = FindComponent<ParticleSystem>("Sparks");
    auto* anvil = FindComponent<app::DemoParticleTarget>("Anvil");
    auto* trail = FindComponent<TrailRenderer>("Comet");
    auto* fill = FindComponent<Image>("Canvas/Energy/Fill");
    ASSERT_TRUE(sparks && anvil && trail && fill);
    // Kept for comparison after two seconds, as the test asks only that the bar has moved, not
    // where to.
    float fillBefore = fill->FillAmount();
    Seconds(2);
    EXPECT_TRUE(sparks->IsPlaying());
    EXPECT_GT(sparks->ParticleCount(), 10);
    EXPECT_GT(anvil->hits, 0) << "the sparks fall onto the anvil's collider";
    EXPECT_GT(trail->PointCount(), 5);
    EXPECT_NE(fill->FillAmount(), fillBefore) << "the fill bar moves";
}

TEST_F(DemoSceneTest, RenderDemoPanelClosesAndOpensByTapKeyAndPad) {
    Load("scenes/RenderDemo.json");
    GameObject* panel = Find("Canvas/Panel");
    ASSERT_NE(panel, nullptr);
    Seconds(0.5);
    EXPECT_NEAR(panel->transform->LocalScale().x, 1, 1e-3) << "the opening clip has played";

    Tap("Canvas/Panel/Close");
    // Tap has run just two frames by now, so the panel must still be active; it is switched off
    // only after the clip.
    EXPECT_TRUE(panel->ActiveSelf()) << "the closing clip plays first";
    Seconds(0.5);
    EXPECT_FALSE(panel->ActiveSelf());

    Key("O");
    EXPECT_TRUE(panel->ActiveSelf());
    Seconds(0.5);
    // Pad buttons go through the same key injection as the keyboard, under names of their own;
    // PadB closes the panel just as Escape does below.
    Key("PadB");
    Seconds(0.5);
    EXPECT_FALSE(panel->ActiveSelf());

    Tap("Canvas/Open");
    Seconds(0.5);
    EXPECT_TRUE(panel->ActiveSelf());
    Key("Escape");
    Seconds(0.5);
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(DemoSceneTest, AnimDemoButtonsDriveTheSkeleton) {
    Load("scenes/AnimAudioDemo.json");
    auto* hero = FindComponent<SkeletonAnimation>("Hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->CurrentAnimationName(), "walk");
    EXPECT_EQ(hero->SkinName(), "0_1");

    Tap("Canvas/Buttons/Idle");
    EXPECT_EQ(hero->CurrentAnimationName(), "idle");
    Tap("Canvas/Buttons/Jump");
    EXPECT_EQ(hero->CurrentAnimationName(), "jump");
    Seconds(3);
    // The jump was started from idle, so idle is expected here and not the walk the scene opened
    // with.
    EXPECT_EQ(hero->CurrentAnimationName(), "idle") << "a jump returns to what the hero did";

    Tap("Canvas/Buttons/Skin 2");
    EXPECT_EQ(hero->SkinName(), "0_2");
    Key("1");
    EXPECT_EQ(hero->SkinName(), "0_1");
    Key("W");
    EXPECT_EQ(hero->CurrentAnimationName(), "walk");
}

TEST_F(DemoSceneTest, AnimDemoTweensTheGemAndPlaysItsSound) {
    Load("scenes/AnimAudioDemo.json");
    GameObject* gem = Find("Gem");
    auto* sound = FindComponent<AudioSource>("Canvas/Buttons/Sound");
    ASSERT_TRUE(gem && sound);
    // The gem's position is measured from where it stands after the first frame, which Load has
    // already run.
    float startX = gem->transform->Position().x, reach = 0;
    EXPECT_FALSE(sound->IsPlaying());
    for (int frame = 0; frame < 42; ++frame) {
        Frame();
        // Keeps the furthest distance seen in either loop, since the gem turns back and its final
        // position would not show how far it went.
        reach = std::max(reach, gem->transform->Position().x - startX);
    }
    EXPECT_TRUE(sound->IsPlaying()) << "the demo's opening presses its sound button";
    for (int frame = 0; frame < 120; ++frame) {
        Frame();
        reach = std::max(reach, gem->transform->Position().x - startX);
    }
    EXPECT_FALSE(sound->IsPlaying());
    Tap("Canvas/Buttons/Sound");
    EXPECT_TRUE(sound->IsPlaying());
    // The outward distance is held to 0.05 of 4 units, while the return allows 0.5, as the gem
    // need only be near its start.
    EXPECT_NEAR(reach, 4, 0.05f) << "the tween carries the gem its whole way out";
    EXPECT_NEAR(gem->transform->Position().x, startX, 0.5f) << "and back again";
}

TEST_F(DemoSceneTest, AnimDemoRewardedAdReportsHowItEnded) {
    struct Case {
        const char* name;
        bool backEarly;
        const char* outcome;
    };
    for (const Case& c :
         {Case{"watched", false, "reward earned"}, Case{"back key", true, "closed early"}}) {
        SCOPED_TRACE(c.name);
        // Each round starts from fresh services and a newly loaded scene, so the ad of the first
        // round cannot affect the second.
        Services::Reset();
        Load("scenes/AnimAudioDemo.json");
        auto* ad = FindComponent<app::DemoAdButton>("Canvas/Buttons/Ad");
        auto* result = FindComponent<Text>("Canvas/Buttons/Ad Result");
        ASSERT_TRUE(ad && result);
        Tap("Canvas/Buttons/Ad");
        Seconds(2);
        EXPECT_THAT(result->text, HasSubstr("watching ad"));
        // The ad owns the screen: the demo's buttons under it take nothing.
        auto* hero = FindComponent<SkeletonAnimation>("Hero");
        // The skin is still the opening 0_1 after this tap; the same tap at the end of the round
        // gives 0_2, which shows that the ad was what held it back.
        Tap("Canvas/Buttons/Skin 2");
        EXPECT_EQ(hero->SkinName(), "0_1");
        // Escape comes a little over two seconds into the ad, before the reward is earned; in the
        // other round the ad is left to run out.
        if (c.backEarly) Key("Escape");
        Seconds(10);
        // The component's own outcome and the text shown to the player are checked separately, and
        // both must carry the same words.
        EXPECT_EQ(ad->Outcome(), c.outcome);
        EXPECT_EQ(result->text, c.outcome);
        Tap("Canvas/Buttons/Skin 2");
        EXPECT_EQ(hero->SkinName(), "0_2") << "the buttons work again once the ad is gone";
    }
}

} // namespace
