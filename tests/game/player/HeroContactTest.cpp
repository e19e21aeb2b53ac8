/*
 * Checks how a hero's trigger contacts reach the components that react to them. A test-made piece
 * implements HeroContact and is placed in a level, where the hero walks through it and the piece
 * counts the calls. The second test skips physics and asks HeroContact::Find directly which
 * component answers for a given object and its tag.
 */
#include "game/player/HeroContact.h"
#include "HeroFixture.h"
#include "engine/core/GameObject.h"
#include "game/mechanisms/Key.h"
#include "game/player/PlayerController.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using game::HeroContact;
using game::PlayerController;
using hero_test::Block;
using hero_test::HeroAt;

namespace {

// A piece the hero has never heard of: it answers triggers tagged "Spring" and counts.
class Spring : public engine::Component, public HeroContact {
public:
    int entered = 0, exited = 0;
    PlayerController* last = nullptr;

    bool ReactsTo(std::string_view tag) const override { return tag == "Spring"; }
    void OnHeroEnter(PlayerController& hero, engine::Collider2D&) override {
        ++entered;
        last = &hero;
    }
    void OnHeroExit(PlayerController&, engine::Collider2D&) override { ++exited; }
};

class HeroContactTest : public hero_test::HeroFixture {};

TEST_F(HeroContactTest, ANewPieceAnswersTheHeroThroughItsOwnComponent) {
    // The pad is a trigger spanning x from 1.5 to 2.5, so a hero starting at 0 and held to the
    // right has to cross both edges.
    Load({HeroAt("Hero", 0, 0), Block("Pad", "Spring", "Default", 2, 0.5f, 1, 1, true)});
    Spring* spring = Find("Level/Pad")->AddComponent<Spring>();
    PlayerController* hero = Hero();
    Seconds(0.3);
    Hold(hero, +1, 1.5); // through the pad and out again
    EXPECT_EQ(spring->entered, 1);
    EXPECT_EQ(spring->exited, 1);
    EXPECT_EQ(spring->last, hero);
}

TEST_F(HeroContactTest, TheReactionIsTheNearestComponentAnsweringTheTriggersTag) {
    Load({R"({"name": "Holder", "components": [{"type": "Key"}],
              "children": [{"name": "Area", "tag": "Key"}, {"name": "Plain", "tag": "Ground"}]})"});
    engine::GameObject* area = Find("Level/Holder/Area");
    // Being nearer is not enough: the spring declines "Key", so the search goes on to the Key
    // component on the parent. Once the area is tagged "Spring" the same search stops at the
    // spring.
    Spring* nearer = area->AddComponent<Spring>(); // on the trigger itself, but not for "Key"
    HeroContact* key = FindComponent<game::Key>("Level/Holder");
    EXPECT_EQ(HeroContact::Find(*area), key);
    EXPECT_EQ(HeroContact::Find(*Find("Level/Holder/Plain")), nullptr) << "no one answers Ground";
    area->tag = "Spring";
    EXPECT_EQ(HeroContact::Find(*area), nearer);
}

} // namespace
