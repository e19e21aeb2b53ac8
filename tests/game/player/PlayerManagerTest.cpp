/*
 * Drives PlayerManager through small levels built in code and checks hero selection, the camera's
 * follow and zoom, the win and the magnet countdown. The tests set up the camera, controls and
 * heroes, call the roster directly, then run physics steps, in which the follow factor and the
 * magnet time move on. The magnet's state is spread over the roster, both heroes, the icon and a
 * stored preference, so the tests write to one of these and read the others.
 */
#include "ControlsFixture.h"

#include "engine/core/Log.h"
#include "game/base/PrefInfo.h"
#include "game/level/LevelMap.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Vector3;
using game::PlayerManager;
using game::PrefInfo;
using game_player_test::ControlsFixture;

class PlayerManagerTest : public ControlsFixture {};

TEST_F(PlayerManagerTest, TakesTheLevelsHeroesByIdAndStartsWithHeroZero) {
    MakeAll();
    ASSERT_EQ(roster->players.size(), 2u);
    EXPECT_EQ(roster->players[0].Get(), hero0);
    EXPECT_EQ(roster->players[1].Get(), hero1);
    EXPECT_EQ(roster->Selected(), hero0);
    EXPECT_TRUE(hero0->isSelected);
    EXPECT_FALSE(hero1->isSelected);
    EXPECT_EQ(PlayerManager::Instance.Get(), roster);
    EXPECT_TRUE(keys->isActive);
}

TEST_F(PlayerManagerTest, ALevelWithOneHeroIsLoggedAndStillSafe) {
    MakeRig();
    MakeControls();
    level = GameObject::Create("Level");
    hero0 = AddHero(level, 0, {0, 0});
    roster = GameObject::Create("PlayerManager", level->transform)->AddComponent<PlayerManager>();
    Frame();
    EXPECT_EQ(roster->players.size(), 1u);
    // With one hero the next one is the same hero again, so the selection must hold.
    roster->Switch();
    EXPECT_EQ(roster->Selected(), hero0);
    hero0->isDone = true;
    roster->Check(); // needs two heroes: nothing happens
    EXPECT_TRUE(hero0->isActive);
}

TEST_F(PlayerManagerTest, SwitchStopsTheWalkerAndTheCameraGlidesOverWithARampingFollow) {
    MakeAll();
    keys->OnRightDown();
    Frames(3);
    EXPECT_GT(hero0->velocity.x, 0);
    keys->RightUp();
    // Pressed again so that the button is still down at the switch: the old hero must stop at once
    // although it is held, and the new one must take it over.
    keys->OnRightDown();
    roster->Switch();
    EXPECT_EQ(hero0->velocity.x, 0);
    EXPECT_FALSE(hero0->isSelected);
    EXPECT_EQ(roster->Selected(), hero1);
    EXPECT_TRUE(hero1->isSelected);
    EXPECT_EQ(roster->speed, 0);
    // The held button now walks hero 1; let go so the camera has a still target.
    Frame(0.02);
    EXPECT_GT(hero1->velocity.x, 0);
    keys->RightUp();

    // Each physics step adds step / 11 to the follow factor, up to 0.075.
    float x = rig->transform->Position().x;
    // x was read after the first step, so only this step's move has to be predicted.
    PhysicsSteps(1);
    // Two steps have run since the switch, one inside Frame(0.02) and one just now: 2 * 0.02 / 11
    // is about 0.0036. With 4 units to go, the camera would move about 0.015.
    float speed = 0.02f / 11 * 2;
    EXPECT_NEAR(roster->speed, speed, 1e-6f);
    float target = hero1->transform->Position().x;
    EXPECT_NEAR(rig->transform->Position().x, x + (target - x) * speed, 1e-4f);
    // 41 steps give 41 * 0.02 / 11 = 0.0745, just under the limit. The 42nd would give 0.0764 and
    // is cut to 0.075, hence the exact comparison after it.
    PhysicsSteps(39); // 0.82 s in all
    EXPECT_NEAR(roster->speed, 0.02f / 11 * 41, 1e-4f);
    PhysicsSteps(1);
    EXPECT_EQ(roster->speed, PlayerManager::kMaxFollowSpeed);
    // At 0.075 a step, 0.925 of the gap remains each time, so next to nothing is left after 200
    // steps. The camera comes to rest one unit below the hero's position.
    PhysicsSteps(200);
    EXPECT_NEAR(rig->transform->Position().x, hero1->transform->Position().x, 0.05f);
    EXPECT_NEAR(rig->transform->Position().y, hero1->transform->Position().y - 1, 0.05f);

    // Switching again comes back round to hero 0.
    roster->Switch();
    EXPECT_EQ(roster->Selected(), hero0);
    // The index counts on instead of going back to 0, so 2 stands for hero 0 in a roster of two.
    EXPECT_EQ(roster->index, 2);
}

// Hero 0 stands at y = -3, so the aim is raised to (2, 0). Hero 1 at (6, 4) is above zero already
// and is aimed at as it stands.
TEST_F(PlayerManagerTest, ZoomAimsNoLowerThanHeightZeroAndStopsFollowing) {
    MakeRig();
    MakeControls();
    MakeLevel({2, -3}, {6, 4});
    roster->Zoom(true);
    EXPECT_FALSE(roster->isFollow);
    PhysicsSteps(300);
    EXPECT_EQ(rig->zoomPos, engine::Vector2(2, 0));
    EXPECT_NEAR(camera->orthographicSize, 7.5f, 0.05f);
    roster->Zoom(false);
    EXPECT_TRUE(roster->isFollow);
    PhysicsSteps(300);
    EXPECT_NEAR(camera->orthographicSize, rig->defaultSize, 0.05f);
    roster->Switch();
    roster->Zoom(true);
    PhysicsSteps(300);
    EXPECT_EQ(rig->zoomPos, engine::Vector2(6, 4));
}

// A loaded level map that records its wins.
class CountingMap : public game::LevelMap {
public:
    int finished = 0;
    // Replaces the base's Finish without calling it, so a win is only counted and the level's own
    // ending does not run.
    void Finish() override { ++finished; }
};

TEST_F(PlayerManagerTest, BothHeroesHomeWinTheLevelOnce) {
    auto* mapObject = GameObject::Create("Map");
    mapObject->SetActive(false);
    auto* map = mapObject->AddComponent<CountingMap>();
    game::LevelMap::loaded = map;
    MakeAll();

    hero0->isDone = true;
    roster->Check();
    EXPECT_EQ(map->finished, 0);
    EXPECT_TRUE(hero0->isActive);
    hero1->isDone = true;
    roster->Check();
    EXPECT_EQ(map->finished, 1);
    EXPECT_FALSE(hero0->isActive);
    EXPECT_FALSE(hero1->isActive);
}

TEST_F(PlayerManagerTest, MagnetCountsDownInWholeSecondsIntoThePreferences) {
    MakeAll();
    EXPECT_FALSE(magnetIcon->gameObject->ActiveSelf());
    roster->SetMagnet(true);
    EXPECT_TRUE(magnetIcon->gameObject->ActiveSelf());
    EXPECT_EQ(PrefInfo::kMagnetTime.Get(), 90);
    EXPECT_TRUE(hero0->isUsingMagnet);
    EXPECT_TRUE(hero1->isUsingMagnet);

    // One step of 0.02 s takes 37.6 to 37.58, which is stored and shown as its whole second, 37.
    roster->magnetTime = 37.6f;
    PhysicsSteps(1);
    EXPECT_EQ(PrefInfo::kMagnetTime.Get(), 37);
    EXPECT_EQ(magnetText->GetText(), "00:37");
    // The rest of second 37 writes nothing new.
    PrefInfo::kMagnetTime.Set(-5);
    // -5 is a mark the countdown would not write. Ten steps take only 0.2 s, from 37.58 to 37.38,
    // so the second stays the same and the mark must survive.
    PhysicsSteps(10);
    EXPECT_EQ(PrefInfo::kMagnetTime.Get(), -5);

    roster->magnetTime = 0.03f;
    // 0.03 goes to 0.01 and then below zero, where 0 is stored and the text changes. The magnet
    // itself is switched off only by the step after that.
    PhysicsSteps(2);
    EXPECT_EQ(PrefInfo::kMagnetTime.Get(), 0);
    EXPECT_EQ(magnetText->GetText(), "Time Out");
    PhysicsSteps(1);
    EXPECT_FALSE(roster->isMagnetActive);
    EXPECT_FALSE(hero0->isUsingMagnet);
    EXPECT_FALSE(hero1->isUsingMagnet);
}

TEST_F(PlayerManagerTest, MagnetLeftFromAnEarlierLevelCarriesOn) {
    PrefInfo::kMagnetTime.Set(45);
    MakeAll();
    EXPECT_TRUE(roster->isMagnetActive);
    // The tolerance allows for a step or two of countdown during the set-up.
    EXPECT_NEAR(roster->magnetTime, 45, 0.05f);
    EXPECT_TRUE(magnetIcon->gameObject->ActiveSelf());
    EXPECT_TRUE(hero0->isUsingMagnet);
}

TEST_F(PlayerManagerTest, AnImpossibleStoredMagnetTimeIsCutToAPickupsWorth) {
    // Stored before MakeAll, because the roster takes the left-over time while starting.
    PrefInfo::kMagnetTime.Set(100000);
    MakeAll();
    EXPECT_TRUE(roster->isMagnetActive);
    EXPECT_LE(roster->magnetTime, 90);
}

TEST(MagnetIconTest, ShowsMinutesAndSeconds) {
    struct Case {
        int seconds;
        const char* text;
    } cases[] = {{90, "01:30"}, {5, "00:05"}, {65, "01:05"}, {605, "10:05"}, {599, "09:59"}};
    // Minutes and seconds are both padded to two digits: 605 is 10 * 60 + 5 and reads "10:05".
    for (const Case& c : cases)
        EXPECT_EQ(game::MagnetIcon::Format(c.seconds), c.text) << c.seconds;
}

TEST_F(PlayerManagerTest, TheHudsSwitchDisplayTurnsAndTintsForTheSelectedHero) {
    MakeRig();
    MakeControls();
    MakeHud();
    auto* icon = GameObject::Create("Switch Icon", hud->transform);
    auto* tinted = GameObject::Create("Left", hud->transform)->AddComponent<engine::Image>();
    hud->switchImg = icon->transform;
    hud->controlBtns = {tinted};
    // The two tints differ enough to tell apart within 0.03: green is 0.8 here and 0.9 in the
    // other, red is 1 here and 0.8 in the other. Hero 0 is checked by green, hero 1 by red.
    hud->blueColor = engine::Color(1, 0.8f, 0.8f, 1);
    hud->redColor = engine::Color(0.8f, 0.9f, 1, 1);
    MakeLevel();
    Seconds(0.3);
    EXPECT_NEAR(icon->transform->LocalEulerAngles().z, 180, 1e-3f);
    EXPECT_NEAR(tinted->GetColor().g, 0.8f, 0.03f);
    roster->Switch();
    Seconds(0.3);
    EXPECT_NEAR(icon->transform->LocalEulerAngles().z, 0, 1e-3f);
    // The tint keeps the last value of its glide: close to hero 1's colour.
    EXPECT_NEAR(tinted->GetColor().r, 0.8f, 0.03f);
    EXPECT_NEAR(tinted->GetColor().b, 1, 0.03f);
}

} // namespace
