/*
 * Checks the mechanisms that push, break, buzz or hand something out: fans, spring pads, crumbling
 * platforms, breakable walls, rocks, magnets and spawners. Each test loads its prefabs or objects
 * into a small level, drives them through direct calls and reads their state after a set time. The
 * fixture puts a vibrator of its own into the device, so a test can read the buzzing from a plain
 * counter. The magnet tests take part through event channels instead, playing the listener that
 * hears of a pickup or answers a request for an ad.
 */
#include "MechanismFixture.h"
#include "engine/core/EventChannel.h"
#include "engine/device/Device.h"
#include "engine/physics/PointEffector2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteShapeRenderer.h"
#include "game/base/GameEvents.h"
#include "game/base/LevelInPlay.h"
#include "game/base/PrefInfo.h"
#include "game/base/Vibration.h"
#include "game/mechanisms/AirFan.h"
#include "game/mechanisms/BreakablePlatform.h"
#include "game/mechanisms/BreakableWall.h"
#include "game/mechanisms/Magnet.h"
#include "game/mechanisms/RockCube.h"
#include "game/mechanisms/Spawner.h"
#include "game/mechanisms/SpringPad.h"
#include "game/player/CameraShake.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using namespace game;

// Counts the buzzes asked of the device.
class CountingVibrator : public engine::Vibrator {
public:
    // The total lives outside, because the vibrator is handed over to the device and the test
    // keeps no pointer to it.
    explicit CountingVibrator(int* total) : total(total) {}
    // Adds up milliseconds and not calls, so a single expected number covers both how often and
    // how long it buzzed.
    void Vibrate(int milliseconds) override { *total += milliseconds; }
    int* total;
};

class ForceMechanismsTest : public mechanisms_test::MechanismFixture {
protected:
    void SetUp() override {
        MechanismFixture::SetUp();
        engine::Device::SetVibration(std::make_unique<CountingVibrator>(&buzzed));
    }
    void TearDown() override {
        // One test changes the static level number, so it goes back to the value read when the
        // fixture was built.
        game::LevelInPlay::level = levelBefore;
        // The vibrator points into this fixture, so the device must let go of it before the
        // fixture is destroyed.
        engine::Device::Reset();
        MechanismFixture::TearDown();
    }
    int buzzed = 0;
    int levelBefore = game::LevelInPlay::level;
};

TEST_F(ForceMechanismsTest, VibrationBuzzesOnlyWhileTheSettingIsOn) {
    Vibration::Vibrate(30);
    EXPECT_EQ(buzzed, 30);
    PrefInfo::kVibration.Set(0);
    Vibration::Vibrate(30);
    EXPECT_EQ(buzzed, 30);
}

TEST_F(ForceMechanismsTest, AFanSpinsUpWhenSwitchedAndDownWhenReleasedAndAnInvertedOneTheOtherWay) {
    ASSERT_TRUE(LoadLevel(R"(
        {"prefab": "prefabs/mechanisms/AirFan", "name": "Fan"},
        {"prefab": "prefabs/mechanisms/AirFan", "name": "Blowing",
         "fields": {"AirFan": {"isActive": true}}})"));
    Frame();
    auto* fan = FindComponent<AirFan>("Level/map/Fan");
    auto* blowing = FindComponent<AirFan>("Level/map/Blowing");
    ASSERT_TRUE(fan && blowing);
    auto* field = FindComponent<engine::PointEffector2D>("Level/map/Fan");
    EXPECT_GT(fan->force, 0);
    EXPECT_FALSE(fan->IsBlowing());
    // The field's magnitude is the wind at this moment, while the fan's force is the full strength
    // it rises to; a stopped fan has the second without the first.
    EXPECT_EQ(field->forceMagnitude, 0);
    EXPECT_FALSE(fan->bc->Enabled()) << "a stopped fan's wind area is off";
    EXPECT_TRUE(blowing->IsBlowing());

    engine::GameObject* sw = engine::GameObject::Create("Switch");
    // Both fans get the same signal: the one that started at rest begins to blow, and the one set
    // active begins to stop.
    fan->OnActivated(sw);
    blowing->OnActivated(sw);
    // The spin-down is the slower: about 3.4 s.
    Seconds(4);
    EXPECT_TRUE(fan->IsBlowing());
    EXPECT_TRUE(fan->bc->Enabled());
    EXPECT_FLOAT_EQ(fan->resistance, 1);
    EXPECT_FLOAT_EQ(field->forceMagnitude, fan->force);
    EXPECT_FALSE(blowing->IsBlowing());
    EXPECT_EQ(FindComponent<engine::PointEffector2D>("Level/map/Blowing")->forceMagnitude, 0);

    // Only the plain fan is released, so it has to spin all the way down again, ending with no
    // force and its wind area off.
    fan->OnReleased(sw);
    Seconds(4);
    EXPECT_FALSE(fan->IsBlowing());
    EXPECT_FALSE(fan->bc->Enabled());
    EXPECT_EQ(field->forceMagnitude, 0);
}

TEST_F(ForceMechanismsTest, ASpringPadThrowsAHeroUpWhateverItsSpeedAndIgnoresOthers) {
    ASSERT_TRUE(LoadLevel(R"({"prefab": "prefabs/mechanisms/SpringPad", "name": "Pad"})"));
    Frame();
    auto* pad = FindComponent<SpringPad>("Level/map/Pad");
    ASSERT_TRUE(pad);
    auto* hero = Body("Hero", "Hero", "Player");
    auto* body = hero->gameObject->AddComponent<engine::Rigidbody2D>();
    auto* box = Body("Box", "Box", "Box");
    auto* boxBody = box->gameObject->AddComponent<engine::Rigidbody2D>();
    // Away from the pad, so that only the calls below reach it.
    hero->transform->SetPosition({20, 0, 0});
    box->transform->SetPosition({-20, 0, 0});
    Frame();
    // Sideways and falling, so the throw passes only if it drops the old velocity: x must end near
    // 0, and y must not be held back by the -12.
    body->SetVelocity({3, -12});
    pad->OnTriggerEnter2D(*hero);
    pad->OnTriggerEnter2D(*box);
    Frame();
    EXPECT_NEAR(body->Velocity().x, 0, 0.5);
    // An impulse of this force gives a speed of force divided by mass. The factor 0.8 leaves room
    // for what the frame's physics step takes off.
    EXPECT_GT(body->Velocity().y, pad->force / body->Mass() * 0.8f);
    EXPECT_LE(boxBody->Velocity().y, 0);
    // 30 is the pad's buzz for the hero alone; one for the box as well would have raised the
    // total.
    EXPECT_EQ(buzzed, 30);
}

TEST_F(ForceMechanismsTest,
       ACrumblingPlatformFallsAfterItsCountdownGrowsBackAndIgnoresStepsMeanwhile) {
    ASSERT_TRUE(LoadLevel(R"({"prefab": "prefabs/mechanisms/CrumblingPlatform", "name": "P"})"));
    Frame();
    auto* platform = FindComponent<BreakablePlatform>("Level/map/P");
    engine::GameObject* slab = Find("Level/map/P/Main");
    ASSERT_TRUE(platform && slab);
    auto* hero = Body("Hero", "Hero", "Player");
    auto* box = Body("Box", "Box", "Box");
    platform->OnTriggerEnter2D(*box);
    EXPECT_FALSE(platform->isCounting);
    platform->OnTriggerEnter2D(*hero);
    EXPECT_TRUE(platform->isCounting);
    // Looks 0.2 seconds before the end of the countdown and, after the next wait of 0.4, 0.2
    // seconds past it. That pins the moment of the fall without depending on a single frame.
    Seconds(BreakablePlatform::kCountdown - 0.2);
    EXPECT_TRUE(slab->ActiveSelf());
    Seconds(0.4);
    EXPECT_FALSE(slab->ActiveSelf());
    EXPECT_TRUE(platform->IsRegrowing());
    // A step during the regrow starts nothing.
    platform->OnTriggerEnter2D(*hero);
    EXPECT_FALSE(platform->isCounting);
    // With the 0.2 seconds already gone since the countdown ended, this reaches kRegrow -
    // kShowAgain. The slab is still hidden then, is back half a second later, and the regrowing is
    // over after a full second.
    Seconds(BreakablePlatform::kRegrow - BreakablePlatform::kShowAgain - 0.2);
    EXPECT_FALSE(slab->ActiveSelf());
    Seconds(0.5);
    EXPECT_TRUE(slab->ActiveSelf());
    Seconds(0.5);
    EXPECT_FALSE(platform->IsRegrowing());
    // Regrowing must leave no trace: the slab has its first scale again and the platform is not
    // left tilted.
    EXPECT_NEAR(slab->transform->LocalScale().x, platform->defaultScale.x, 1e-4);
    EXPECT_NEAR(platform->transform->LocalEulerAngles().z, 0, 1e-3);
}

TEST_F(ForceMechanismsTest, AWallBreaksOnlyAboveItsDurabilityAndARockShakesOnlyFromSixty) {
    // Level 11 starts the second look.
    game::LevelInPlay::level = 11;
    ASSERT_TRUE(LoadLevel(R"(
        {"prefab": "prefabs/mechanisms/BreakableWall", "name": "Wall",
         "fields": {"BreakableWall": {"durable": 6.4}}},
        {"prefab": "prefabs/mechanisms/RockCube", "name": "Rock"})"));
    auto* rig = engine::GameObject::Create("Rig")->AddComponent<CameraShake>();
    Frame();
    auto* wall = FindComponent<BreakableWall>("Level/map/Wall");
    auto* rock = FindComponent<RockCube>("Level/map/Rock");
    ASSERT_TRUE(wall && rock && rig);
    ASSERT_TRUE(wall->ctr && wall->ctr->profile);
    // The level number was set before loading, so the wall already had it when it picked its
    // profile.
    EXPECT_NE(wall->ctr->profile->name.find("wall_2"), std::string::npos)
        << wall->ctr->profile->name;
    // The durability itself still holds, so the comparison is strict: 6.4 leaves the wall standing
    // and 6.41 breaks it.
    EXPECT_FALSE(wall->Hit(6.4f));
    EXPECT_TRUE(wall->gameObject->ActiveSelf());
    EXPECT_TRUE(wall->Hit(6.41f));
    EXPECT_FALSE(wall->gameObject->ActiveSelf());

    // Here the limit counts as reached: 59 does nothing, and 60 shakes and buzzes for 20
    // milliseconds.
    EXPECT_FALSE(rock->Land(59, {}));
    EXPECT_EQ(buzzed, 0);
    EXPECT_TRUE(rock->Land(60, {}));
    EXPECT_EQ(buzzed, 20);
}

TEST_F(ForceMechanismsTest, AFreeMagnetIsTakenOnceAndHiddenInLaterPlays) {
    ASSERT_TRUE(LoadLevel(R"({"prefab": "prefabs/mechanisms/Magnet", "name": "M",
                              "fields": {"Magnet": {"isFree": true}}})"));
    Frame();
    auto* magnet = FindComponent<Magnet>("Level/map/M");
    ASSERT_TRUE(magnet);
    int collected = 0;
    engine::EventChannel<MagnetCollected>::Subscribe(
        [&collected](const MagnetCollected&) { ++collected; }, magnet->gameObject);
    auto* hero = Body("Hero", "Hero", "Player");
    auto* feet = Body("Feet", "Hero", "Player");
    magnet->OnTriggerEnter2D(*hero);
    magnet->OnTriggerEnter2D(*feet); // the same step's second collider
    EXPECT_EQ(collected, 1);
    EXPECT_FALSE(magnet->gameObject->ActiveSelf());
    // The pickup is written to the preferences, which is what outlives the level.
    EXPECT_EQ(PrefInfo::kFreeMagnetCollect.Get(), 1);

    // The same level loaded anew gives a fresh magnet, so only the saved preference can have
    // hidden it.
    ASSERT_TRUE(LoadLevel(R"({"prefab": "prefabs/mechanisms/Magnet", "name": "M",
                              "fields": {"Magnet": {"isFree": true}}})"));
    Frame();
    EXPECT_FALSE(Find("Level/map/M")->ActiveSelf());
}

TEST_F(ForceMechanismsTest, APaidMagnetAsksForAnAdOnceAtATimeAndIsTakenOnlyWhenEarned) {
    ASSERT_TRUE(LoadLevel(R"({"prefab": "prefabs/mechanisms/Magnet", "name": "M"})"));
    Frame();
    auto* magnet = FindComponent<Magnet>("Level/map/M");
    ASSERT_TRUE(magnet);
    int asked = 0, collected = 0;
    engine::EventChannel<MagnetCollected>::Subscribe(
        [&](const MagnetCollected& e) {
            ++collected;
            EXPECT_TRUE(e.paid);
        },
        magnet->gameObject);
    // Keeps the magnet's callback, so the test decides when the ad ends and with what result.
    std::function<void(bool)> answer;
    engine::EventChannel<MagnetAdAsked>::Subscribe(
        [&](const MagnetAdAsked& e) {
            ++asked;
            // Tells the magnet that a listener took the request up. The event arrives as a const
            // reference, so this field has to stay writable through one.
            e.heard = true;
            answer = e.answer;
        },
        magnet->gameObject);
    auto* hero = Body("Hero", "Hero", "Player");
    magnet->OnTriggerEnter2D(*hero);
    // The first request is still open, so this contact must not ask for a second ad.
    magnet->OnTriggerEnter2D(*hero);
    EXPECT_EQ(asked, 1);
    answer(false); // closed early
    EXPECT_TRUE(magnet->gameObject->ActiveSelf());
    // The answer of false closed the request without handing the magnet over, so the next contact
    // may ask again.
    magnet->OnTriggerEnter2D(*hero);
    EXPECT_EQ(asked, 2);

    // An ad that never answers (no connection) holds the magnet only while the hero stays.
    magnet->OnTriggerEnter2D(*hero);
    EXPECT_EQ(asked, 2);
    // The crate is not tagged as a hero, so its leaving must not release the open request.
    magnet->OnTriggerExit2D(*Body("Crate", "Untagged", "Default"));
    magnet->OnTriggerEnter2D(*hero);
    EXPECT_EQ(asked, 2) << "only a hero stepping out frees it";
    magnet->OnTriggerExit2D(*hero);
    magnet->OnTriggerEnter2D(*hero);
    EXPECT_EQ(asked, 3);
    answer(true);
    answer(true); // an answer that comes twice hands it over once
    EXPECT_TRUE(magnet->collected);
    EXPECT_EQ(collected, 1);
    EXPECT_FALSE(magnet->gameObject->ActiveSelf());
    // The preference belongs to the free magnet, so a paid pickup leaves it at 0 and does not hide
    // the free one in later plays.
    EXPECT_EQ(PrefInfo::kFreeMagnetCollect.Get(), 0);
}

TEST_F(ForceMechanismsTest, ASpawnersPoolsExistFromTheStartAndAnEmptyOneClonesOnDemand) {
    // The templates sit under an inactive parent and serve only to be copied. There are two of
    // them but one count, so the second pool gets no objects in advance.
    ASSERT_TRUE(LoadLevel(R"(
        {"name": "Templates", "active": false, "children": [{"name": "A"}, {"name": "B"}]},
        {"name": "Pool", "components": [{"type": "Spawner", "fields": {
          "templates": [{"ref": "Level/map/Templates/A"}, {"ref": "Level/map/Templates/B"}],
          "defaultCounts": [2]}}]})"));
    auto* pool = FindComponent<Spawner>("Level/map/Pool");
    ASSERT_TRUE(pool);
    // Before the filling: both pools are there, empty, and Get clones.
    ASSERT_EQ(pool->stack.size(), 2u);
    engine::GameObject* b = pool->Get(1);
    ASSERT_TRUE(b);
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_EQ(pool->stack[1].size(), 1u);
    // Being hidden is what marks a pooled object as free. As b was never shown, the second Get
    // returns it again and the pool stays at one object.
    EXPECT_EQ(pool->Get(1), b) << "a hidden pooled object is handed out again";
    b->SetActive(true);
    // Once b is shown it counts as in use, so Get has to clone another and this pool grows to two.
    EXPECT_NE(pool->Get(1), b);
    // The filling: two of the first, none of the second (no count given).
    Seconds(1);
    EXPECT_EQ(pool->stack[0].size(), 2u);
    // These two are the clones that the Get calls above made; the filling added none here.
    EXPECT_EQ(pool->stack[1].size(), 2u);
    // The first argument is the place within the pool and the second the pool's number, so this is
    // the second object of pool 0.
    EXPECT_EQ(pool->GetAt(1, 0), pool->stack[0][1].Get());
    // A place past the end gives one new clone and not enough to reach that place: asking for 5 in
    // a pool of two makes it three.
    EXPECT_TRUE(pool->GetAt(5, 0));
    EXPECT_EQ(pool->stack[0].size(), 3u);
    // A pool number without a template gives null, so callers with an unchecked number must test
    // the result.
    EXPECT_EQ(pool->Get(7), nullptr);
    // Takes back objects still in use as well: b was shown above and is hidden afterwards.
    pool->ClearAll();
    EXPECT_FALSE(b->ActiveSelf());
}

} // namespace
