/*
 * Puts a spider between a floor and a ceiling and follows its thread, its climb and drop cycle and
 * its bite. Load builds the level, subscribes to kills and fills the pointers that the tests read,
 * so it comes first in each of them. The spider's isGrounded flag ties the cases together: it
 * decides whether the next move is up or down, so the tests check it after a stop and after a
 * bite, and Load sets it to choose the first move. Timed checks sit a little before and a little
 * after the moment when a pause should end.
 */
#include "game/hazards/Spider.h"

#include "../mechanisms/MechanismFixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/EventChannel.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "game/base/GameEvents.h"
#include "game/player/PlayerController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::PlayerController;
using game::Spider;

// A floor whose top is y 0, a ceiling whose underside is y 4 (or none), a spider hanging at
// (0, 2) and, where asked, a hero floating (no gravity) at `heroAt`.
class SpiderTest : public mechanisms_test::MechanismFixture {
protected:
    // dropFirst is written into the level as isGrounded false, which makes the spider treat itself
    // as being at the top, so its first move is down.
    void Load(bool ceiling = true, const std::string& heroAt = "", bool dropFirst = false) {
        std::string objects = R"(
            {"name": "Floor", "layer": "Ground", "tag": "Ground", "transform": {"position": [0, -0.5]},
             "components": [{"type": "BoxCollider2D", "fields": {"size": [12, 1]}}]},
            {"prefab": "prefabs/hazards/Spider", "name": "Spider", "transform": {"position": [0, 2]},
             "fields": {"Spider": {"isGrounded": )" +
                              std::string(dropFirst ? "false" : "true") + "}}}";
        // The box is 1 high and centred at 4.5, so its underside is at 4, two units above the
        // spider.
        if (ceiling)
            objects += R"(, {"name": "Ceiling", "layer": "Ground", "tag": "Ground",
                "transform": {"position": [0, 4.5]},
                "components": [{"type": "BoxCollider2D", "fields": {"size": [12, 1]}}]})";
        if (!heroAt.empty()) objects += ", " + FloatingHero(1, heroAt);
        ASSERT_TRUE(LoadLevel(objects));
        listener = engine::GameObject::Create("Analytics");
        engine::EventChannel<game::HeroKilledBy>::Subscribe(
            [this](const game::HeroKilledBy& e) { killedBy.emplace_back(e.hazard); }, listener);
        spider = FindComponent<Spider>("Level/map/Spider");
        ASSERT_TRUE(spider);
        // The hero is looked up only when one was asked for, so tests without heroAt must leave
        // the pointer alone.
        if (!heroAt.empty()) {
            hero = FindComponent<PlayerController>("Level/map/Hero 1");
            ASSERT_TRUE(hero);
        }
    }
    std::string Playing() const { return spider->anim->CurrentAnimationName(); }
    float Y() const { return spider->GetPos().y; }

    Spider* spider = nullptr;
    PlayerController* hero = nullptr;
    engine::GameObject* listener = nullptr;
    std::vector<std::string> killedBy;
};

TEST_F(SpiderTest, TheThreadIsTiedToTheCeilingAndTheMarkerStaysThere) {
    Load();
    Frame();
    EXPECT_NEAR(spider->Anchor().x, 0, 1e-4);
    EXPECT_NEAR(spider->Anchor().y, 4, 1e-3);
    engine::Transform* web = spider->webTransform.Get();
    ASSERT_TRUE(web);
    // The marker must not be a child of the spider, or it would be carried along on the climb and
    // the upper end of the thread would move with it.
    EXPECT_FALSE(web->IsChildOf(spider->transform));
    ASSERT_EQ(spider->line->PositionCount(), 2);
    Seconds(1.5);
    // By now the spider has waited its second and begun to climb. Only after it has moved does an
    // anchor still at 4 prove anything.
    EXPECT_GT(Y(), 2.5f);
    EXPECT_NEAR(web->Position().y, 4, 1e-3);
    EXPECT_NEAR(spider->line->GetPosition(0).y, 4, 1e-3);
    // Point 0 is the fixed end and point 1 follows the spider; the wider margin allows for
    // movement within a frame.
    EXPECT_NEAR(spider->line->GetPosition(1).y, Y(), 0.1f);
}

TEST_F(SpiderTest, WithNoCeilingInReachTheThreadEndsAtTheRaysReach) {
    // The message can come as early as loading, so capture starts before it.
    engine::Log::BeginCapture();
    Load(false);
    Frame();
    std::string log = engine::Log::EndCapture();
    EXPECT_NE(log.find("no ceiling"), std::string::npos) << log;
    EXPECT_NEAR(spider->Anchor().x, 0, 1e-4);
    // The reach is measured from the spider's own height of 2, and the marker is expected at the
    // same point as the anchor.
    EXPECT_NEAR(spider->Anchor().y, 2 + Spider::kAnchorRange, 1e-3);
    EXPECT_NEAR(spider->webTransform->Position().y, 2 + Spider::kAnchorRange, 1e-3);
}

TEST_F(SpiderTest, ItClimbsPausesDropsAndPausesAgain) {
    Load();
    Frame();
    EXPECT_EQ(Playing(), "idle");
    Seconds(0.9);
    EXPECT_NEAR(Y(), 2, 1e-3) << "it waits a second first";
    // This brings the time to about 1.2 s, just past the first pause.
    Seconds(0.3);
    EXPECT_EQ(Playing(), "up");
    EXPECT_FLOAT_EQ(spider->velocity.y, Spider::kClimbSpeed);
    // Stops half a unit under the ceiling.
    Seconds(0.6);
    EXPECT_EQ(Playing(), "idle");
    // Arriving at the top clears the flag, and that is what makes the next move a drop. Half a
    // unit below the underside at 4 gives the 3.5 checked next.
    EXPECT_FALSE(spider->isGrounded);
    EXPECT_NEAR(Y(), 3.5f, 0.1f);
    Seconds(0.8);
    EXPECT_NEAR(Y(), 3.5f, 0.1f) << "a second's pause at the top";
    Seconds(0.4);
    EXPECT_EQ(Playing(), "down");
    EXPECT_FLOAT_EQ(spider->velocity.y, -Spider::kDropSpeed);
    Seconds(0.8);
    EXPECT_EQ(Playing(), "idle");
    EXPECT_TRUE(spider->isGrounded);
    // The top of the floor is y 0, so the height at which it stops equals groundRange itself.
    EXPECT_NEAR(Y(), spider->groundRange, 0.1f);
    Seconds(1.2);
    EXPECT_EQ(Playing(), "up") << "and round again";
}

TEST_F(SpiderTest, AHeroTouchingItIsBittenFromTheSideItCameFrom) {
    // The first hero stands right below and is met on the way down. The other two float 0.38 to
    // either side, close enough to be touched while the spider still hangs in its first pause.
    struct Case {
        const char* name;
        const char* heroAt;
        bool dropFirst;
        const char* bite;
        float scaleX;
    } cases[] = {{"dropped onto", "[0, 0]", true, "attack", 1},
                 {"touched from the left", "[-0.38, 1.4]", false, "attack_side", -1},
                 {"touched from the right", "[0.38, 1.4]", false, "attack_side", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list belongs to the fixture and lasts through all the cases, so the kill from the
        // case before must be removed for the exact comparison below.
        killedBy.clear();
        Load(true, c.heroAt, c.dropFirst);
        // rfind with position 0 asks whether the name begins with "attack", so the loop stops at
        // either kind of bite and the next line tells which one it was. 150 frames, or 2.5 s,
        // cover the drop as well.
        for (int i = 0; i < 150 && Playing().rfind("attack", 0) != 0; ++i)
            Frame();
        EXPECT_EQ(Playing(), c.bite);
        EXPECT_FLOAT_EQ(spider->transform->LocalScale().x, c.scaleX);
        EXPECT_FALSE(hero->isDead) << "the bite lands 0.2 s later";
        // The flag is set even when the bite broke off a drop in mid-air, so the spider goes up
        // next and not further down.
        EXPECT_TRUE(spider->isGrounded) << "the next move is up";
        EXPECT_FLOAT_EQ(spider->velocity.y, 0);
        Seconds(0.3);
        EXPECT_TRUE(hero->isDead);
        EXPECT_EQ(killedBy, std::vector<std::string>{"Spider"});
        EXPECT_EQ(Playing(), "idle");
        // Two seconds' pause after a bite, then it climbs.
        Seconds(1.5);
        EXPECT_FLOAT_EQ(spider->velocity.y, 0);
        Seconds(0.5);
        EXPECT_EQ(Playing(), "up");
    }
}

TEST_F(SpiderTest, AnInvincibleHeroIsNotKilled) {
    Load(true, "[0.38, 1.4]");
    // The hero exists only after Load, and no frame has been run by the test yet, so he is
    // invincible before the first touch.
    hero->isInvincible = true;
    int frames = 0;
    while (frames < 30 && Playing() != "attack_side")
        Frame(), ++frames;
    EXPECT_LT(frames, 30) << "it still bites";
    // Half a second is well past the 0.2 s after which a bite would kill, so a late death would
    // show here.
    Seconds(0.5);
    EXPECT_FALSE(hero->isDead);
    EXPECT_TRUE(killedBy.empty());
}

} // namespace
