/*
 * Tests SkeletonAnimation in two ways: by its track time, listeners and log with the small test
 * skeleton, and by the pixels it draws with the sample hero. SkeletonAnimationTest needs no
 * renderer; Make creates an object with the shared skeleton and the test picks the animation.
 * SkeletonDrawingTest sets up a headless target and a camera, and Hero places a figure whose
 * colour is then read back with Pixel. Frames are counted at 60 a second, so 30 of them stand for
 * half a second.
 */
#include "AnimTestSkeleton.h"
#include "support/EngineFixture.h"

#include "engine/anim/AnimComponents.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/Tweens.h"
#include "engine/anim/detail/SkeletonLibrary.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

using engine::GameObject;
using engine::SkeletonAnimation;

namespace {

class SkeletonAnimationTest : public testing_support::EngineFixture {
protected:
    // Loaded once for each test and shared by the components Make creates.
    std::shared_ptr<const engine::SkeletonData> data = anim_test::LoadTestSkeleton();

    SkeletonAnimation* Make(const char* name = "Skeleton") {
        auto* s = GameObject::Create(name)->AddComponent<SkeletonAnimation>();
        s->SetSkeletonData(data);
        return s;
    }
    static double TrackTime(SkeletonAnimation* s) {
        auto* entry = s->GetState()->Current();
        // -1 cannot be mistaken for an animation standing at time 0.
        return entry ? entry->trackTime : -1;
    }
};

// Headless drawing: a 540 x 960 target, a camera of size 5 at the origin (96 pixels a unit,
// world (x, y) at pixel (270 + 96 x, 480 - 96 y)) clearing to blue, and the sample hero.
class SkeletonDrawingTest : public testing_support::EngineFixture {
protected:
    engine::RenderSystem* render = nullptr;

    void SetUp() override {
        // The hero is loaded by a path relative to this root, so it must be set before Hero is
        // called.
        engine::Resources::SetRoot(TWINEXIT_CONTENT_DIR);
        render = engine::RenderSystem::Get(engine);
        ASSERT_TRUE(render->CreateHeadlessTarget(540, 960));
        auto* camera = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        camera->gameObject->tag = "MainCamera";
        camera->transform->SetPosition({0, 0, -10});
        // The background has no red and no green, so either colour in a pixel comes from something
        // drawn.
        camera->backgroundColor = {0, 0, 1, 1};
    }
    // Only names the animation; it starts in a later frame. A test can therefore still change
    // animationName right after this call, as the walking test does.
    SkeletonAnimation* Hero(const char* skin, engine::Vector3 at, float scale = 2) {
        auto* go = GameObject::Create(skin);
        go->transform->SetPosition(at);
        go->transform->SetLocalScale({scale, scale, 1});
        auto* s = go->AddComponent<SkeletonAnimation>();
        s->SetSkeletonData(engine::SkeletonLibrary::Load("skeletons/hero.json"));
        EXPECT_TRUE(s->SetSkin(skin));
        s->animationName = "idle";
        return s;
    }
    // Counts y from the top of the picture. The bytes are widened to int so that a failed check
    // prints them as numbers and not as characters, and alpha is left out.
    std::array<int, 3> Pixel(int x, int y) {
        uint8_t p[4] = {};
        EXPECT_TRUE(render->ReadPixel(x, y, p));
        return {p[0], p[1], p[2]};
    }
};

} // namespace

TEST_F(SkeletonAnimationTest, PlaysOnScaledTimeOrUnscaledTimeWithItsOwnSpeed) {
    SkeletonAnimation* world = Make("World");
    SkeletonAnimation* panel = Make("Panel");
    SkeletonAnimation* fast = Make("Fast");
    panel->unscaledTime = true;
    fast->timeScale = 2;
    for (auto* s : {world, panel, fast})
        s->SetAnimation("long", true);
    Frame(); // set before this frame: it starts from its first pose
    Frames(30);
    // 30 frames at 1/60 second give 0.5, and twice that at a time scale of 2.
    EXPECT_NEAR(TrackTime(world), 0.5, 1e-4);
    EXPECT_NEAR(TrackTime(fast), 1.0, 1e-4);
    // With game time stopped only the panel, on unscaled time, goes on: from 0.5 to 1.0 in these
    // 30 frames.
    engine::Time::SetTimeScale(0);
    Frames(30);
    EXPECT_NEAR(TrackTime(world), 0.5, 1e-4);
    EXPECT_NEAR(TrackTime(panel), 1.0, 1e-4);
    // The time scale is global, and the rest of the test needs time to run again.
    engine::Time::SetTimeScale(1);

    // An inactive skeleton holds still and goes on where it was when shown again.
    world->gameObject->SetActive(false);
    Frames(30);
    EXPECT_NEAR(TrackTime(world), 0.5, 1e-4);
    world->gameObject->SetActive(true);
    Frames(30);
    EXPECT_NEAR(TrackTime(world), 1.0, 1e-4);
}

TEST_F(SkeletonAnimationTest, ListenersHearEventsAndCompletionsAfterThePose) {
    SkeletonAnimation* s = Make();
    std::vector<std::string> heard;
    float armAtHit = 0;
    s->onEvent.Add([&](const engine::AnimationEvent& e) {
        heard.push_back("event " + e.name + " " + e.stringValue);
        // Bone 1 is the arm, after root in the file's order. Its rotation is read inside the
        // listener, so the value shows whether the pose was already applied when the event
        // arrived.
        if (e.name == "hit") armAtHit = s->GetSkeleton()->bones[1].rotation;
    });
    s->onStart.Add([&](const std::string& name) { heard.push_back("start " + name); });
    s->onComplete.Add([&](const std::string& name) {
        heard.push_back("complete " + name);
        // "swing" starts after one second and its last key is at 2, so the remaining half second
        // is too short for it to complete and call this listener again.
        s->SetAnimation("swing", false); // listeners may change the track
    });
    s->SetAnimation("beat", false);
    Seconds(1.5);
    // The first and last events carry no string, hence the space at the end of their entries.
    // "hit" brings its own "mid" in place of the default text.
    EXPECT_EQ(heard, (std::vector<std::string>{"start beat", "event start ", "event hit mid",
                                               "event end ", "complete beat", "start swing"}));
    EXPECT_EQ(s->CurrentAnimationName(), "swing");
    EXPECT_FLOAT_EQ(armAtHit, 10); // "beat" has no bone keys: the setup pose
}

TEST_F(SkeletonAnimationTest, AThrowingListenerIsLoggedAndTheOthersStillHear) {
    SkeletonAnimation* s = Make();
    int starts = 0;
    // The counting listener is added after the throwing one, so an exception that ended the whole
    // round of calls would keep it from being reached.
    s->onStart.Add([](const std::string&) { throw std::runtime_error("listener broke"); });
    s->onStart.Add([&](const std::string&) { ++starts; });
    s->onEvent.Add([&](const engine::AnimationEvent&) { ++starts; });
    engine::Log::BeginCapture();
    s->SetAnimation("beat", true);
    Frames(2);
    std::string log = engine::Log::EndCapture();
    EXPECT_NE(log.find("listener broke"), std::string::npos);
    EXPECT_GE(starts, 1); // the event still arrived
}

TEST_F(SkeletonAnimationTest, UnknownNamesAndAMissingSkeletonAreLoggedOnce) {
    SkeletonAnimation* s = Make();
    // Set before the capture starts, so that the failed calls below can be seen to leave it
    // playing.
    s->SetAnimation("beat", true);
    engine::Log::BeginCapture();
    // Three rounds, each followed by a frame, give a repeated message the chance to show up.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(s->SetAnimation("run(magnet)", true));
        EXPECT_FALSE(s->SetSkin("7_1"));
        Frame();
    }
    // Without a skeleton both calls fail, and the two together may log only one message.
    auto* empty = GameObject::Create("Empty")->AddComponent<SkeletonAnimation>();
    EXPECT_FALSE(empty->SetAnimation("run", true));
    EXPECT_FALSE(empty->AddAnimation("idle1", true));
    EXPECT_EQ(empty->CurrentAnimationName(), "");
    Frame();
    std::string log = engine::Log::EndCapture();
    EXPECT_EQ(s->CurrentAnimationName(), "beat");
    EXPECT_EQ(s->SkinName(), "default");
    for (const char* once : {"\"run(magnet)\"", "\"7_1\"", "no skeleton"}) {
        EXPECT_NE(log.find(once), std::string::npos) << once;
        // First and last place found are the same only when the text occurs once.
        EXPECT_EQ(log.find(once), log.rfind(once)) << once << "\n" << log;
    }
}

TEST_F(SkeletonAnimationTest, ContentSetsItByFieldNamesAndClonesShareTheSkeleton) {
    engine::Resources::SetRoot(TWINEXIT_CONTENT_DIR);
    engine::RegisterAnimComponents();
    ASSERT_NE(engine::ComponentRegistry::Find("SkeletonGraphic"), nullptr);
    const engine::ComponentTypeInfo* found = engine::ComponentRegistry::Find("SkeletonAnimation");
    ASSERT_NE(found, nullptr);
    const engine::ComponentTypeInfo& type = *found;
    // Created outside the scene, so that the fields are in place before the component takes part
    // in a frame.
    GameObject* go = GameObject::CreateDetached("Hero");
    auto* s = static_cast<SkeletonAnimation*>(go->AddComponent(type));
    ASSERT_NE(s, nullptr);
    // The order content happens to list fields in must not matter: the skin comes first.
    const std::pair<const char*, engine::Value> fields[] = {
        {"skin", "0_2"},           {"skeletonData", "skeletons/hero.json"},
        {"animationName", "walk"}, {"loop", true},
        {"sortingOrder", 1},
    };
    for (const auto& [name, value] : fields) {
        const engine::FieldInfo* f = type.FindField(name);
        // Looks each field up by name and sets it through its description, so a renamed field is
        // caught here.
        ASSERT_NE(f, nullptr) << name;
        EXPECT_TRUE(f->set(*s, value)) << name;
    }
    engine.AttachToScene(go, engine.ActiveScene());
    Frame();
    ASSERT_NE(s->SkeletonDataAsset(), nullptr);
    EXPECT_EQ(s->CurrentAnimationName(), "walk");
    EXPECT_EQ(s->SkinName(), "0_2");
    EXPECT_EQ(s->GetSkeleton()->CurrentSkin().name, "0_2");

    GameObject* copy = engine::Instantiate(go);
    Frame();
    auto* c = copy->GetComponent<SkeletonAnimation>();
    ASSERT_NE(c, nullptr);
    // Compares pointers, not contents: the copy has to use the very same skeleton data.
    EXPECT_EQ(c->SkeletonDataAsset(), s->SkeletonDataAsset()); // read once, shared
    EXPECT_EQ(c->SkinName(), "0_2");
    EXPECT_EQ(c->CurrentAnimationName(), "walk");
    EXPECT_EQ(c->sortingOrder, 1);
}

TEST(SampleSkeletonTest, HasTheAnimationsAndSkinsTheGameNames) {
    engine::Resources::SetRoot(TWINEXIT_CONTENT_DIR);
    // Captures the log only around the load, so that a complaint about the hero file is both
    // checked and shown when the load fails.
    engine::Log::BeginCapture();
    auto data = engine::SkeletonLibrary::Load("skeletons/hero.json");
    std::string log = engine::Log::EndCapture();
    ASSERT_NE(data, nullptr) << log;
    EXPECT_EQ(log, ""); // the shipped file is clean
    for (const char* name : {"idle", "walk", "jump"})
        EXPECT_NE(data->FindAnimation(name), nullptr) << name;
    for (const char* name : {"default", "0_1", "0_2"})
        EXPECT_NE(data->FindSkin(name), nullptr) << name;
}

TEST_F(SkeletonDrawingTest, DrawsTheHeroInItsSkinAndTheSelectedOneOnTop) {
    SkeletonAnimation* red = Hero("0_1", {-1.5f, -1, 0});
    SkeletonAnimation* blue = Hero("0_2", {1.5f, -1, 0});
    Frames(2);
    // The body, beside the front arm: 1.32 units above the feet (0.66 in the file, scaled
    // twice) and 0.2 behind the middle.
    auto r = Pixel(270 - 144 - 19, 480 - 31);
    auto b = Pixel(270 + 144 - 19, 480 - 31);
    EXPECT_GT(r[0], 150) << r[0] << "," << r[1] << "," << r[2];
    EXPECT_LT(r[2], 100);
    EXPECT_GT(b[2], 150) << b[0] << "," << b[1] << "," << b[2];
    EXPECT_LT(b[0], 100);
    if (const char* dir = std::getenv("TWINEXIT_ANIM_SHOTS"))
        render->SaveScreenshot(std::string(dir) + "/heroes.png");

    // Side by side on the same spot: the one with the higher order is drawn over the other.
    blue->transform->SetPosition({-1.5f, -1, 0});
    red->sortingOrder = 0;
    blue->sortingOrder = 1;
    Frame();
    EXPECT_GT(Pixel(270 - 144 - 19, 480 - 31)[2], 150);
    // Swaps only the orders and leaves both positions alone, so the change of colour can come from
    // nothing but sortingOrder.
    red->sortingOrder = 1;
    blue->sortingOrder = 0;
    Frame();
    EXPECT_GT(Pixel(270 - 144 - 19, 480 - 31)[0], 150);

    // Faded out by a tween, the one on top lets the other show through.
    engine::Tweens::Get(engine)->Fade(red, 0, 0.25f);
    // The fade lasts 0.25 seconds, which is 15 frames; the sixteenth makes sure its end value has
    // been set.
    Frames(16);
    EXPECT_FLOAT_EQ(red->color.a, 0);
    EXPECT_GT(Pixel(270 - 144 - 19, 480 - 31)[2], 150);
}

TEST_F(SkeletonDrawingTest, VisibilityFollowsTheBoundsOfWhatIsShown) {
    // Half the picture is 270 / 96, about 2.8 units wide, so x = 20 lies far outside it.
    SkeletonAnimation* hero = Hero("0_1", {20, 0, 0});
    Frames(2);
    EXPECT_FALSE(hero->IsVisible());
    hero->transform->SetPosition({0, 0, 0});
    Frames(2);
    EXPECT_TRUE(hero->IsVisible());
    // Mirrored by a negative scale (facing left) it is still seen, and drawn.
    hero->transform->SetLocalScale({-2, 2, 1});
    Frames(2);
    EXPECT_TRUE(hero->IsVisible());
    // The hero now stands at the origin, so the body, 1.32 units above the feet, is 127 pixels
    // above the centre row.
    EXPECT_GT(Pixel(270, 480 - 127)[0], 150);
}

TEST_F(SkeletonDrawingTest, WalkingJumpingAndSwitchingSkins) {
    SkeletonAnimation* hero = Hero("0_1", {0, -1.5f, 0}, 3);
    hero->animationName = "walk";
    // Names a folder for pictures to look at by eye. When the variable is not set the pointer is
    // null, and building a string from it is undefined, so each use is behind a check.
    const char* dir = std::getenv("TWINEXIT_ANIM_SHOTS");
    Frames(10);
    if (dir) render->SaveScreenshot(std::string(dir) + "/walk.png");
    // "jump" plays once and "idle" waits behind it. The two checks below need the jump to be still
    // on after 15 frames, 0.25 seconds, and over after 45, 0.75 seconds.
    hero->SetAnimation("jump", false);
    hero->AddAnimation("idle", true);
    Frames(15);
    EXPECT_EQ(hero->CurrentAnimationName(), "jump");
    if (dir) render->SaveScreenshot(std::string(dir) + "/jump.png");
    Frames(30);
    EXPECT_EQ(hero->CurrentAnimationName(), "idle");
    EXPECT_TRUE(hero->SetSkin("0_2"));
    Frame();
    if (dir) render->SaveScreenshot(std::string(dir) + "/idle_0_2.png");
    // The 0_2 skin wears a hat above the head: green where 0_1 shows the background.
    auto hat = Pixel(270 + 10, 480 + 144 - int(3 * 0.96f * (46 + 44 + 34)));
    // Plain background would give 0 for both colours and fail this strict comparison, so the hat
    // really has to be there.
    EXPECT_GT(hat[1], hat[0]) << hat[0] << "," << hat[1] << "," << hat[2];
}
