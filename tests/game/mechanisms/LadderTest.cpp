/*
 * Tests a ladder that grows down to the ground while something holds it and shrinks back when the
 * last holder lets go. OnActivated and OnReleased add and remove holders, the length in ladderSize
 * changes over the following frames, and canTrigger with the enabled collider marks when it can be
 * climbed. Two fixtures build on the basic one: the first has a hero climb, the second adds a
 * camera rig and the on-screen controls. In the second, a ladder's first extension takes the
 * controls away, moves the camera along and must give the controls back.
 */
#include "game/mechanisms/Ladder.h"
#include "MechanismFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "game/base/LevelInPlay.h"
#include "game/base/PrefInfo.h"
#include "game/player/CameraShake.h"
#include "game/player/OnScreenKeyHandler.h"
#include "game/player/PlayerController.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using game::Ladder;
using game::PrefInfo;

// A floor whose top is y = 0 and the shipped ladder prefab hanging from (0, 4); a second one
// over a bottomless gap at x = 30.
class LadderExtensionTest : public mechanisms_test::MechanismFixture {
protected:
    void SetUp() override {
        MechanismFixture::SetUp();
        // The floor spans x -10 to 10, so it lies under the ladders at 0 and -5 but not under the
        // one at 30. The first ladder has 4 units to grow from its top to the floor.
        ASSERT_TRUE(LoadLevel(R"(
            {"name": "Floor", "tag": "Ground", "layer": "Ground", "transform": {"position": [0, -0.5]},
             "components": [{"type": "BoxCollider2D", "fields": {"size": [20, 1]}}]},
            {"prefab": "prefabs/mechanisms/Ladder", "name": "Ladder", "transform": {"position": [0, 4]}},
            {"prefab": "prefabs/mechanisms/Ladder", "name": "Gap Ladder",
             "transform": {"position": [30, 4]}, "fields": {"Ladder": {"speed": 40}}},
            {"prefab": "prefabs/mechanisms/Ladder", "name": "Inverted",
             "transform": {"position": [-5, 4]}, "fields": {"Ladder": {"isActive": true}}})"));
        Frame();
        ladder = FindComponent<Ladder>("Level/map/Ladder");
        ASSERT_TRUE(ladder);
        // The switches are bare objects: the ladder uses them only to tell its holders apart.
        switchA = engine::GameObject::Create("Switch A");
        switchB = engine::GameObject::Create("Switch B");
    }
    // The collider is the area a hero climbs in, so it has to be off whenever canTrigger is false.
    static bool Collides(const Ladder* l) { return l->boxCol->Enabled(); }

    Ladder* ladder = nullptr;
    engine::GameObject* switchA = nullptr;
    engine::GameObject* switchB = nullptr;
};

TEST_F(LadderExtensionTest, AtRestItIsShortAndCannotBeClimbed) {
    EXPECT_FLOAT_EQ(ladder->startHeight, 0.5f);
    EXPECT_FALSE(ladder->canTrigger);
    EXPECT_FALSE(Collides(ladder));
}

TEST_F(LadderExtensionTest, HeldItGrowsDownToTheGroundAndOnlyThenCanBeClimbed) {
    ladder->OnActivated(switchA);
    EXPECT_TRUE(ladder->isCalling);
    Seconds(0.3);
    EXPECT_GT(ladder->ladderSize.y, ladder->startHeight);
    EXPECT_FALSE(ladder->canTrigger) << "climbable while still growing";
    EXPECT_FALSE(Collides(ladder));
    Seconds(1.5);
    EXPECT_FALSE(ladder->isCalling);
    EXPECT_TRUE(ladder->canTrigger);
    EXPECT_TRUE(Collides(ladder));
    // The foot stops within the stop distance of the floor; sprite, area and foot agree.
    float length = ladder->ladderSize.y;
    EXPECT_GE(length, 4 - ladder->stopDistance - 0.001f);
    EXPECT_LE(length, 4.0f);
    EXPECT_FLOAT_EQ(ladder->ladderSprite->size.y, length);
    EXPECT_FLOAT_EQ(ladder->boxCol->Size().y, length);
    // The ladder hangs from its top, so the middle of the area lies half a length below it: a
    // length of 4 would give an offset of -2 and a foot at y 0.
    EXPECT_FLOAT_EQ(ladder->boxCol->Offset().y, -length / 2);
    EXPECT_NEAR(ladder->checkPoint->Position().y, 4 - length, 1e-4);
}

TEST_F(LadderExtensionTest, LetGoItShrinksBackToExactlyItsRestingLengthAndStopsBeingClimbable) {
    ladder->OnActivated(switchA);
    Seconds(1.5);
    ladder->OnReleased(switchA);
    // Climbing ends within the call to OnReleased, before the ladder has shrunk at all, so that no
    // hero can hold on to it while it moves.
    EXPECT_FALSE(ladder->canTrigger);
    EXPECT_FALSE(Collides(ladder));
    Seconds(1.5);
    // Shrinking ends on startHeight itself with nothing left over from the last step, so repeated
    // use does not change the resting length.
    EXPECT_FLOAT_EQ(ladder->ladderSize.y, ladder->startHeight);
    EXPECT_FLOAT_EQ(ladder->ladderSprite->size.y, ladder->startHeight);
    EXPECT_NEAR(ladder->checkPoint->LocalPosition().y, -ladder->startHeight, 1e-5);
}

TEST_F(LadderExtensionTest, WithNoGroundInReachItStopsWhereTheProbeEnds) {
    auto* gap = FindComponent<Ladder>("Level/map/Gap Ladder");
    gap->OnActivated(switchA);
    Seconds(2);
    EXPECT_FALSE(gap->isCalling);
    // With nothing to hit below, the ladder grows by the whole probe length on top of its resting
    // length. At the speed of 40 set in SetUp it gets there within the two seconds.
    EXPECT_FLOAT_EQ(gap->ladderSize.y, gap->startHeight + Ladder::kProbeLength);
    EXPECT_TRUE(gap->canTrigger);
}

TEST_F(LadderExtensionTest, AReleaseMidwayRetractsAndAPressDuringTheRetractionGrowsFromWhereItIs) {
    ladder->OnActivated(switchA);
    Seconds(0.4);
    float grown = ladder->ladderSize.y;
    ladder->OnReleased(switchA);
    // isCalling covers only the way out, so it drops at once although the ladder is about to move
    // back.
    EXPECT_FALSE(ladder->isCalling);
    Seconds(0.1);
    float shrunk = ladder->ladderSize.y;
    EXPECT_LT(shrunk, grown);
    EXPECT_GT(shrunk, ladder->startHeight);
    ladder->OnActivated(switchA);
    Frame();
    EXPECT_GT(ladder->ladderSize.y, shrunk);
    Seconds(1.5);
    EXPECT_TRUE(ladder->canTrigger);
}

TEST_F(LadderExtensionTest, ItStaysOutUntilTheLastOfSeveralHoldersLetsGo) {
    ladder->OnActivated(switchA);
    ladder->OnActivated(switchB);
    // The holders are now A and B. Releasing A leaves B, releasing A again changes nothing, and
    // releasing B leaves no holder, which retracts the ladder.
    ladder->OnActivated(switchA); // a repeat is no second hold
    Seconds(1.5);
    ladder->OnReleased(switchA);
    Seconds(0.5);
    EXPECT_TRUE(ladder->canTrigger);
    ladder->OnReleased(switchA); // no longer a holder: ignored
    ladder->OnReleased(switchB);
    EXPECT_FALSE(ladder->canTrigger);
}

TEST_F(LadderExtensionTest, AnInvertedLadderRestsOutRetractsWhileHeldAndComesBackWhenLetGo) {
    auto* inverted = FindComponent<Ladder>("Level/map/Inverted");
    // Only the single frame of SetUp has passed, so an inverted ladder begins at its full length
    // and does not have to grow to it.
    EXPECT_TRUE(inverted->canTrigger);
    EXPECT_NEAR(inverted->ladderSize.y, 4, inverted->stopDistance + 0.1f);
    inverted->OnActivated(switchA);
    EXPECT_FALSE(inverted->canTrigger);
    Seconds(1.5);
    EXPECT_FLOAT_EQ(inverted->ladderSize.y, inverted->startHeight);
    inverted->OnReleased(switchA);
    Seconds(1.5);
    EXPECT_TRUE(inverted->canTrigger);
    EXPECT_TRUE(Collides(inverted));
}

TEST_F(LadderExtensionTest, AContentSpeedThatIsNotPositiveFallsBackAndTheLadderStillStops) {
    ASSERT_TRUE(LoadLevel(R"(
        {"name": "Floor", "tag": "Ground", "layer": "Ground", "transform": {"position": [0, -0.5]},
         "components": [{"type": "BoxCollider2D", "fields": {"size": [20, 1]}}]},
        {"prefab": "prefabs/mechanisms/Ladder", "name": "Ladder", "transform": {"position": [0, 2]},
         "fields": {"Ladder": {"speed": 0}}})"));
    Frame();
    auto* stuck = FindComponent<Ladder>("Level/map/Ladder");
    // The 0 from the level text must already have been replaced at this point. With no speed the
    // ladder would never reach its full length, and canTrigger would stay false.
    EXPECT_GT(stuck->speed, 0);
    stuck->OnActivated(engine::GameObject::Create("Switch")); // the scene's went with it
    Seconds(1.5);
    EXPECT_TRUE(stuck->canTrigger);
}

// A hero climbing the ladder, walked as the controls walk it.
class LadderExtensionHeroTest : public LadderExtensionTest {};

TEST_F(LadderExtensionHeroTest, AHeroClimbsTheExtendedLadderAndDropsOffWhenItRetracts) {
    ASSERT_TRUE(LoadLevel(R"(
        {"name": "Floor", "tag": "Ground", "layer": "Ground", "transform": {"position": [0, -0.5]},
         "components": [{"type": "BoxCollider2D", "fields": {"size": [20, 1]}}]},
        {"prefab": "prefabs/mechanisms/Ladder", "name": "Ladder", "transform": {"position": [0, 4]}},
        {"prefab": "prefabs/player/Hero", "name": "Hero 0", "transform": {"position": [0, 0.05]},
         "fields": {"PlayerController": {"id": 0}}})"));
    Frames(5);
    auto* hero = FindComponent<game::PlayerController>("Level/map/Hero 0");
    auto* l = FindComponent<Ladder>("Level/map/Ladder");
    ASSERT_TRUE(hero && l);
    // OnClimbDown starts an upward climb despite its name: after the second call below, the hero
    // is more than 0.8 high. Here the ladder is still at its resting length, so the same call must
    // have no effect.
    hero->OnClimbDown();
    Seconds(0.2);
    EXPECT_FALSE(hero->onLadder) << "a retracted ladder was climbable";
    hero->OnClimbUp();
    switchA = engine::GameObject::Create("Switch");
    l->OnActivated(switchA);
    Seconds(1.5);
    hero->OnClimbDown();
    Seconds(0.6);
    EXPECT_TRUE(hero->onLadder);
    float high = hero->transform->Position().y;
    EXPECT_GT(high, 0.8f);
    l->OnReleased(switchA);
    // OnClimbUp is not called before these checks: losing the ladder must itself end the climb,
    // even though the climb was never stopped by the controls.
    Frames(2);
    EXPECT_FALSE(hero->onLadder);
    EXPECT_FALSE(hero->isClimbing);
    Seconds(1);
    EXPECT_LT(hero->transform->Position().y, 0.2f) << "the hero stayed up on a retracted ladder";
}

// The first extension of each ladder, while the camera lessons are on, flies the camera to it.
class LadderExtensionLessonTest : public LadderExtensionTest {
protected:
    void SetUp() override {
        LadderExtensionTest::SetUp();
        rig = engine::GameObject::Create("Rig")->AddComponent<game::CameraShake>();
        keys = engine::GameObject::Create("Controls")->AddComponent<game::OnScreenKeyHandler>();
        Frame();
    }
    game::CameraShake* rig = nullptr;
    game::OnScreenKeyHandler* keys = nullptr;
};

TEST_F(LadderExtensionLessonTest,
       TheFirstExtensionFollowsTheLadderAndHandsControlBackOnceNeverTwice) {
    // The lesson settings live in PrefInfo, outside the level, so each of the lesson tests sets
    // the one it relies on.
    PrefInfo::Set_MoveCam(1);
    ladder->OnActivated(switchA);
    EXPECT_TRUE(ladder->isCalled);
    EXPECT_TRUE(rig->isShowTut);
    EXPECT_FALSE(keys->isActive);
    Seconds(0.8);
    EXPECT_NEAR(rig->transform->Position().x, 0, 0.01);
    // The ladder's middle sinks as it grows, so the camera has to keep moving with it; a camera
    // sent once to the starting point would be too high by now.
    EXPECT_NEAR(rig->transform->Position().y, ladder->Middle().y, 0.05) << "not following";
    // Grown out: the controls come back 0.2 s after it stops.
    while (ladder->isCalling)
        Frame();
    // Once isCalling has dropped, the ladder can be climbed and the controls are back, with no
    // further frame in between.
    EXPECT_TRUE(ladder->canTrigger);
    EXPECT_TRUE(keys->isActive);
    ladder->OnReleased(switchA);
    Seconds(1.5);
    ladder->OnActivated(switchA);
    // isCalled is still set from the first extension, so this one runs without a lesson and leaves
    // the controls on.
    EXPECT_FALSE(rig->isShowTut) << "the lesson repeated";
    EXPECT_TRUE(keys->isActive);
}

TEST_F(LadderExtensionLessonTest, WithoutCameraLessonsNoCameraMoves) {
    PrefInfo::Set_MoveCam(0);
    engine::Vector3 before = rig->transform->Position();
    ladder->OnActivated(switchA);
    EXPECT_FALSE(rig->isShowTut);
    // isCalled stays false, so an extension made while the lessons are off does not use up the
    // ladder's one lesson.
    EXPECT_FALSE(ladder->isCalled);
    Seconds(1.5);
    EXPECT_EQ(rig->transform->Position().y, before.y);
    EXPECT_TRUE(keys->isActive);
}

TEST_F(LadderExtensionLessonTest, ALetGoDuringTheLessonStillHandsTheControlsBack) {
    PrefInfo::Set_MoveCam(1);
    ladder->OnActivated(switchA);
    Seconds(0.6);
    ladder->OnReleased(switchA);
    // The controls return within the call to OnReleased. If they came back only when the ladder
    // was fully out, a ladder let go on the way would leave them off.
    EXPECT_TRUE(keys->isActive);
    EXPECT_FALSE(rig->isShowTut);
}

TEST_F(LadderExtensionLessonTest, TheSwitchLessonFollowsTheFirstLadderOnlyOnItsLevelOfTheOrder) {
    // The lesson shows on level 6 when abTest is 0 and on level 3 when it is 1, and only while
    // switchTut3 is 0. The other cases break one condition at a time: the wrong level for the
    // order, a lesson already seen, or a level in neither order.
    struct Case {
        int abTest, level, switchTut3;
        bool shows;
    } cases[] = {
        {0, 6, 0, true},  {1, 3, 0, true},  {0, 3, 0, false},
        {1, 6, 0, false}, {0, 6, 1, false}, {0, 7, 0, false},
    };
    PrefInfo::Set_MoveCam(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ab " << c.abTest << " level " << c.level);
        PrefInfo::Set_LevelABTest(c.abTest);
        PrefInfo::kSwitchTut3.Set(c.switchTut3);
        game::LevelInPlay::level = c.level;
        // The same ladder serves all the cases, so both flags are cleared by hand; with isCalled
        // left set, later cases would not count as a first extension.
        ladder->isCalled = false;
        keys->isSwitchTut = false;
        ladder->OnActivated(switchA);
        Seconds(2);
        EXPECT_EQ(keys->isSwitchTut, c.shows);
        // Showing the lesson marks it as seen by storing 1; otherwise the stored value stays as
        // the case set it, such as the 1 in the fifth case.
        EXPECT_EQ(PrefInfo::kSwitchTut3.Get(), c.shows ? 1 : c.switchTut3);
        ladder->OnReleased(switchA);
        // The ladder needs this time to shrink back, so that the next case extends it from rest.
        Seconds(1.5);
        keys->Hide();
    }
}

} // namespace
