/*
 * Checks tap levels at the level of the map itself, with the level manager called directly and no
 * home screen or panels in play. The first fixture loads IQ level 2 and follows the rules of an
 * attempt: correct taps add up to a win, a wrong one costs a heart and loses, and the first ending
 * stands unless an instant win overrides it. Results arrive after a delay, so the cases check just
 * before and just after it. The second fixture runs over each listed level and proves that its
 * content can be tapped and won.
 */
#include "CoreFixture.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/EventSystem.h"
#include "game/flow/TapLevelMap.h"
#include "game/level/SelectionHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Prefs;
using game::GameMode;
using game::SelectionHandler;
using game::TapLevelMap;

// IQ level 2 as shipped: two matching stars among six shapes, two correct taps win.
class TapLevelMapTest : public game_core_test::CoreFixture {
protected:
    TapLevelMap* map = nullptr;

    void SetUp() override {
        CoreFixture::SetUp();
        Prefs::SetInt("Heart", 3);
        // Set by hand because the level is loaded through the manager here, not started by the
        // controller. The cases expect the result to be stored under this level and mode, as in
        // "Stats_2_IQ".
        controller->currentLevel = 2;
        controller->currentMode = GameMode::IQ;
        ASSERT_TRUE(manager->SetUp(2, GameMode::IQ));
        map = dynamic_cast<TapLevelMap*>(manager->selectedLevelMap.Get());
        ASSERT_TRUE(map);
        ASSERT_EQ(map->enemyCount, 2);
        Frame();
    }

    // The map's t is one more than the number of the current copy: 1 while map0 is played, 2 after
    // a retry has made map1. The lookup therefore follows the live copy, and gives null when the
    // name is not in it.
    SelectionHandler* Target(const std::string& name) {
        GameObject* go = InLevel("map" + std::to_string(map->t - 1) + "/" + name);
        return go ? go->GetComponent<SelectionHandler>() : nullptr;
    }
    void Tap(const std::string& name) {
        SelectionHandler* target = Target(name);
        ASSERT_TRUE(target) << name;
        target->Select();
    }
    // The odd default tells a pref that was never written from a true count of zero.
    int Hearts() const { return Prefs::GetInt("Heart", -100); }
    std::string Stats(int level) const {
        return Prefs::GetString("Stats_" + std::to_string(level) + "_IQ", "none");
    }
};

TEST_F(TapLevelMapTest, TheRightTapsThroughTheWorldPressWinTheLevel) {
    GameObject* star1 = Target("Star 1")->gameObject;
    GameObject* star2 = Target("Star 2")->gameObject;
    // The picker stands in for the collider query: left of the screen is one star, right the other.
    engine::EventSystem::Get()->SetWorldPicker(
        [&](engine::Vector2 screen) { return screen.x < 270 ? star1 : star2; });
    // At x = 100 the picker returns star 1; the press at x = 400 further down gets star 2. Press
    // and release must land on the same object to count as a tap.
    engine::Input::InjectPointer(1, engine::PointerPhase::Began, {100, 500});
    engine::Input::InjectPointer(1, engine::PointerPhase::Ended, {100, 500});
    Frame();
    EXPECT_EQ(map->totalEnemyKilled, 1);
    EXPECT_TRUE(Target("Star 1")->mark->ActiveSelf());
    EXPECT_FALSE(map->isFinished);
    // The same star again counts nothing.
    engine::Input::InjectPointer(1, engine::PointerPhase::Began, {100, 500});
    engine::Input::InjectPointer(1, engine::PointerPhase::Ended, {100, 500});
    Frame();
    EXPECT_EQ(map->totalEnemyKilled, 1);

    engine::Input::InjectPointer(2, engine::PointerPhase::Began, {400, 500});
    engine::Input::InjectPointer(2, engine::PointerPhase::Ended, {400, 500});
    Frame();
    EXPECT_TRUE(map->isFinished);
    // The cheer first: 0.2 s, then a second before the result.
    Seconds(1.0);
    // The result is due at about 1.2 s, between this check at 1.0 s and the next at 1.5 s.
    EXPECT_FALSE(controller->isLevelDone);
    Seconds(0.5);
    EXPECT_TRUE(controller->isLevelDone);
    EXPECT_EQ(Stats(2), "31");
    EXPECT_EQ(Stats(3), "01");
    // The unlocked level moves up one step from its default of 1. It does not jump to 3, although
    // level 2 was the one won.
    EXPECT_EQ(Prefs::GetInt("TotalUnlockedLevel_IQ", 1), 2);
    EXPECT_EQ(Prefs::GetInt("GiftProgress", 0), 1);
    EXPECT_EQ(Hearts(), 3);
}

TEST_F(TapLevelMapTest, AWrongTapSpendsAHeartAndLosesASecondLater) {
    Tap("Star 1");
    Tap("Hexagon");
    EXPECT_TRUE(map->isFinished);
    // The heart goes at the moment of the tap, not when the loss is reported.
    EXPECT_EQ(Hearts(), 2);
    EXPECT_TRUE(Target("Hexagon")->mark->ActiveSelf());
    // Finished: the other star no longer counts, and nothing spends a second heart.
    Tap("Star 2");
    Tap("Circle");
    EXPECT_EQ(map->totalEnemyKilled, 1);
    EXPECT_EQ(Hearts(), 2);
    // 0.9 s and then 1.1 s in total bracket the one-second wait before the loss.
    Seconds(0.9);
    EXPECT_FALSE(controller->isLevelDone);
    Seconds(0.2);
    EXPECT_TRUE(controller->isLevelDone);
    EXPECT_EQ(Stats(2), "none");
    EXPECT_EQ(Prefs::GetInt("TotalUnlockedLevel_IQ", 1), 1);
}

TEST_F(TapLevelMapTest, AFinishIsFinalForTheAttempt) {
    map->Finish();
    map->Finish();
    // A loss after the win would cost a heart if it were taken, so the three hearts below show
    // that it was ignored. A gift progress of 1 shows the same for the second Finish.
    map->Lose();
    EXPECT_EQ(Hearts(), 3);
    Seconds(2);
    EXPECT_TRUE(controller->isLevelDone);
    EXPECT_EQ(Stats(2), "31");
    EXPECT_EQ(Prefs::GetInt("GiftProgress", 0), 1);
}

TEST_F(TapLevelMapTest, AnInstantWinTurnsAPendingLossIntoAWinAtOnce) {
    Tap("Triangle");
    EXPECT_EQ(Hearts(), 2);
    // Raised only after the wrong tap has taken its heart: the outcome can still turn, but the
    // heart does not come back.
    controller->isInstantWin = true;
    Seconds(1.1);
    EXPECT_TRUE(controller->isLevelDone);
    EXPECT_EQ(Stats(2), "31");
    EXPECT_EQ(Hearts(), 2); // the heart stays spent
    // The flag is used up by the win, so it cannot decide a later attempt.
    EXPECT_FALSE(controller->isInstantWin);
}

TEST_F(TapLevelMapTest, AnInstantWinSkipsTheSecondOfCheering) {
    controller->isInstantWin = true;
    map->Finish();
    // Long enough for the 0.2 s that opens the cheer, far too short for the full 1.2 s of a normal
    // win.
    Seconds(0.3);
    EXPECT_TRUE(controller->isLevelDone);
    EXPECT_FALSE(controller->isInstantWin);
}

TEST_F(TapLevelMapTest, ARetryPlaysAFreshCopyAndForgetsThePendingEnd) {
    Tap("Star 1");
    Tap("Diamond"); // lost; the result would come a second later
    engine::Ref<GameObject> first = map->content;
    // Setting up the loaded level again reuses the same map object and replaces only its working
    // copy, so the map pointer stays valid while the old content is destroyed.
    ASSERT_TRUE(manager->SetUp(2, GameMode::IQ));
    Frame();
    EXPECT_FALSE(first);
    EXPECT_EQ(map->content->name, "map1");
    EXPECT_EQ(map->totalEnemyKilled, 0);
    EXPECT_FALSE(map->isFinished);
    EXPECT_FALSE(Target("Star 1")->mark->ActiveSelf());
    // One template and one working copy.
    EXPECT_EQ(map->transform->ChildCount(), 2);
    // Well past the second after which the first attempt's loss would have been reported; it must
    // not end the new one.
    Seconds(2);
    EXPECT_FALSE(controller->isLevelDone);

    Tap("Star 1");
    Tap("Star 2");
    Seconds(1.5);
    EXPECT_TRUE(controller->isLevelDone);
    // The one heart missing was spent in the first attempt; the win costs nothing.
    EXPECT_EQ(Hearts(), 2);
}

} // namespace

namespace {

// Every shipped choice level: each target is found where the player taps it, and there are
// enough correct targets to win.
class ChoiceLevelContentTest : public game_core_test::CoreFixture,
                               public ::testing::WithParamInterface<int> {};

TEST_P(ChoiceLevelContentTest, TargetsAreTappableAndTheLevelCanBeWon) {
    int level = GetParam();
    ASSERT_TRUE(manager->SetUp(level, GameMode::IQ));
    auto* map = dynamic_cast<TapLevelMap*>(manager->selectedLevelMap.Get());
    ASSERT_TRUE(map);
    Frame();
    std::vector<SelectionHandler*> targets;
    map->content->GetComponentsInChildren(targets);
    int correct = 0;
    for (SelectionHandler* target : targets) {
        engine::Vector2 at = target->transform->Position().XY();
        // Asks physics what lies at the target's own position. This fails when the target has no
        // collider there or when another one is found in its place.
        engine::Collider2D* hit = engine::Physics2D::OverlapPoint(at);
        EXPECT_TRUE(hit && hit->gameObject == target->gameObject) << target->gameObject->name;
        EXPECT_TRUE(target->mark && !target->mark->ActiveSelf()) << target->gameObject->name;
        if (target->isCorrect) ++correct;
    }
    EXPECT_GE(targets.size(), 4u);
    // Fewer correct targets than enemyCount would make the level impossible to win; more would end
    // it with some still untapped.
    EXPECT_EQ(correct, map->enemyCount);
    for (SelectionHandler* target : targets)
        if (target->isCorrect) target->Select();
    Seconds(1.5);
    EXPECT_TRUE(controller->isLevelDone);
    // The default of 1 stands for a pref never written, so this fails only if the correct taps
    // changed the hearts.
    EXPECT_EQ(Prefs::GetInt("Heart", 1), 1);
}

// Levels are listed by number, so a new choice level is covered only once its number is added
// here.
INSTANTIATE_TEST_SUITE_P(IQ, ChoiceLevelContentTest, ::testing::Values(1, 2, 3));

} // namespace
