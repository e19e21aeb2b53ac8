/*
 * Checks how a door picks its look from the level number, how its trigger area fits the drawing,
 * and how its leaf moves. Load brings up one door with a chosen level number and runs the frame in
 * which it wakes. The tests then call OnActivated and OnReleased directly and read the leaf's
 * local height after a number of frames or seconds.
 */
#include "game/mechanisms/Door.h"

#include "MechanismFixture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/base/LevelInPlay.h"
#include "game/flow/GameController.h"

#include <gtest/gtest.h>

namespace {

using game::Door;

TEST(DoorSprites, OneLookPerTenLevelsCyclingThroughTheSprites) {
    // The cases fit (level - 1) / 10, wrapped by the count: level 25 gives 2, and level 31 gives
    // 3, which wraps to 0 with three sprites. Level 0 gets the first look, and a count of 0 gives
    // -1 because there is nothing to pick.
    struct Case {
        int level, count, index;
    } cases[] = {
        {1, 3, 0},  {10, 3, 0}, {11, 3, 1}, {20, 3, 1},  {25, 3, 2},
        {30, 3, 2}, {31, 3, 0}, {25, 1, 0}, {25, 0, -1}, {0, 3, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Door::SpriteIndex(c.level, c.count), c.index) << c.level << " " << c.count;
}

class DoorTest : public mechanisms_test::MechanismFixture {
protected:
    // The level's door, with the director on `level` when the door wakes.
    Door* Load(int level) {
        if (!LoadLevel(R"({"prefab": "prefabs/mechanisms/Door", "name": "Door 1",
                           "fields": {"Door": {"id": 1}}})"))
            return nullptr;
        controller =
            engine::GameObject::Create("GameController")->AddComponent<game::GameController>();
        // Must be set before the Frame below, because the door chooses its sprites when it wakes.
        game::LevelInPlay::level = level;
        hero = engine::GameObject::Create("Hero");
        Frame();
        return FindComponent<Door>("Level/map/Door 1");
    }
    float LeafY(Door* door) { return door->doorTransform->LocalPosition().y; }

    game::GameController* controller = nullptr;
    engine::GameObject* hero = nullptr;
};

TEST_F(DoorTest, ItsAreaIsTheDrawnOpening) {
    Door* door = Load(1);
    ASSERT_TRUE(door);
    // Moved off the origin, so an area that ignored the door's position would not match the
    // drawing.
    door->transform->SetPosition({3, 2, 0});
    Frame();
    auto* area = door->GetComponent<engine::BoxCollider2D>();
    auto* opening = FindComponent<engine::SpriteRenderer>("Level/map/Door 1/Opening");
    ASSERT_TRUE(area && opening && opening->sprite);
    engine::Vector3 at = opening->transform->Position();
    engine::Vector3 scale = opening->transform->LossyScale();
    // Half the sprite's size at its world scale; the area must reach exactly this far from the
    // sprite's centre on each side.
    engine::Vector2 half = {opening->sprite->Size().x * scale.x / 2,
                            opening->sprite->Size().y * scale.y / 2};
    engine::Bounds2D bounds = area->Bounds();
    EXPECT_NEAR(bounds.min.x, at.x - half.x, 0.01f);
    EXPECT_NEAR(bounds.max.x, at.x + half.x, 0.01f);
    EXPECT_NEAR(bounds.min.y, at.y - half.y, 0.01f);
    EXPECT_NEAR(bounds.max.y, at.y + half.y, 0.01f);
}

TEST_F(DoorTest, OnLevel25TheThirdLookIsShown) {
    Door* door = Load(25);
    ASSERT_TRUE(door);
    // From three sprites on, level 25 has index 2 whatever the count, so more looks can be added
    // without changing this test.
    ASSERT_GE(door->doorSprites.size(), 3u);
    EXPECT_EQ(door->doorSR->sprite, door->doorSprites[2]);
    EXPECT_EQ(door->frameSR->sprite, door->frameSprites[2]);
}

TEST_F(DoorTest, TheLeafSlidesUpToItsOpenHeightAndBackDownAndTheMovesEnd) {
    Door* door = Load(1);
    ASSERT_TRUE(door);
    EXPECT_FLOAT_EQ(LeafY(door), Door::kClosedY);
    door->OnActivated(hero);
    EXPECT_TRUE(door->isTriggered);
    Frame();
    // After one frame the leaf is strictly between its two heights, which rules out a jump
    // straight to the open one.
    float early = LeafY(door);
    EXPECT_GT(early, Door::kClosedY);
    EXPECT_LT(early, Door::kOpenY);
    Seconds(3);
    EXPECT_FLOAT_EQ(LeafY(door), Door::kOpenY);
    // A second hero walking in changes nothing.
    door->OnActivated(hero);
    EXPECT_FLOAT_EQ(LeafY(door), Door::kOpenY);

    door->OnReleased(hero);
    EXPECT_FALSE(door->isTriggered);
    Seconds(3);
    EXPECT_FLOAT_EQ(LeafY(door), Door::kClosedY);
    EXPECT_EQ(door->doorTransform->LocalPosition().z, 0);
    door->OnReleased(hero);
    EXPECT_FLOAT_EQ(LeafY(door), Door::kClosedY);
}

TEST_F(DoorTest, ReleasedHalfwayItTurnsBackAndAHiddenDoorClosesWithoutMoving) {
    Door* door = Load(1);
    ASSERT_TRUE(door);
    door->OnActivated(hero);
    // Five frames leave the leaf on its way up, so the release has to turn a running move around
    // from where it is.
    Frames(5);
    float halfway = LeafY(door);
    door->OnReleased(hero);
    Frame();
    EXPECT_LT(LeafY(door), halfway);

    door->OnActivated(hero);
    Frames(5);
    float shown = LeafY(door);
    // Hiding the door ends its move. The release then clears isTriggered but starts nothing, so
    // the leaf keeps this height even a second after the door is shown again.
    door->gameObject->SetActive(false);
    door->OnReleased(hero);
    EXPECT_FALSE(door->isTriggered);
    door->gameObject->SetActive(true);
    Seconds(1);
    EXPECT_FLOAT_EQ(LeafY(door), shown);
    EXPECT_TRUE(door->IsActive());
    EXPECT_FALSE(door->IsFan());
}

} // namespace
