/*
 * Exercises how a hero looks and reacts on screen: its marker and draw order, a carried card,
 * cheers, magnet animations, the wind trail, the pull on coins and the effect of leaving the
 * camera's view. The first fixture loads two heroes, keeps the one that Hero() returns and lets
 * 0.3 seconds of play pass. The tests then call the controller or its indicator and celebration
 * directly, step time where the effect needs it and read the state back. The visibility test has
 * its own fixture, because it needs a render target and a camera in its scene.
 */
#include "HeroFixture.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/player/HeroCelebration.h"
#include "game/player/HeroIndicator.h"
#include "game/player/PlayerController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using game::PlayerController;
using hero_test::HeroAt;

namespace {

class PlayerControllerAppearanceTest : public hero_test::HeroFixture {
protected:
    // The base set-up comes first, since Load relies on the fixture being ready. The second hero
    // stands at x = 3, clear of the one under test.
    void SetUp() override {
        HeroFixture::SetUp();
        Load({HeroAt("Hero", 0, 0), HeroAt("Other", 1, 3)});
        hero = Hero();
        Seconds(0.3);
    }
    // Goes through the sprite renderer, so the active flag read is that of the object that draws
    // the marker, whichever object holds the indicator itself.
    engine::GameObject* Indicator() const { return hero->indicator->sr->gameObject; }
    PlayerController* hero = nullptr;
};

TEST_F(PlayerControllerAppearanceTest, TheSelectedHeroShowsItsMarkerAndIsDrawnOverTheOther) {
    EXPECT_FALSE(Indicator()->ActiveSelf());
    hero->SetActiveIndicator(true);
    EXPECT_TRUE(Indicator()->ActiveSelf());
    EXPECT_EQ(hero->anim->sortingOrder, 1);
    hero->SetActiveIndicator(false);
    EXPECT_FALSE(Indicator()->ActiveSelf());
    EXPECT_EQ(hero->anim->sortingOrder, 0);
}

TEST_F(PlayerControllerAppearanceTest, ACarriedCardShowsOverTheHeroUntilItIsUsed) {
    // The sprite in place before any card, kept to compare with what ReturnCard puts back.
    auto normal = hero->indicator->sr->sprite;
    ASSERT_TRUE(normal);
    auto card = engine::Resources::Load<engine::Sprite>("sprites/dot");
    auto card2 = engine::Resources::Load<engine::Sprite>("sprites/box");
    hero->indicator->ShowCard(card);
    EXPECT_EQ(hero->indicator->sr->sprite, card);
    EXPECT_TRUE(Indicator()->ActiveSelf());
    hero->SetActiveIndicator(false);
    EXPECT_TRUE(Indicator()->ActiveSelf()) << "the card stays shown on the unselected hero";
    // ReturnCard must restore the marker's own sprite even now. Were the shown sprite saved at
    // each ShowCard, this call would save the first card and the return would show that instead.
    hero->indicator->ShowCard(card2); // a second card over the first
    hero->indicator->ReturnCard();
    EXPECT_EQ(hero->indicator->sr->sprite, normal);
    EXPECT_FALSE(hero->indicator->isUseCard);
}

TEST_F(PlayerControllerAppearanceTest, CelebrationsFreezeTheHeroAndCheer) {
    game::HeroCelebration* cheer = hero->celebration.Get();
    ASSERT_TRUE(cheer) << "the hero prefab carries its celebrations";
    // The number in the animation's name is checked against a range, so twenty rounds give several
    // numbers the chance to turn up.
    for (int i = 0; i < 20; ++i) {
        // Win switched this off in the previous round, so without setting it again the check below
        // would pass whatever Win does.
        hero->isActive = true;
        cheer->isCheering = false; // a level won afresh
        cheer->Win();
        EXPECT_FALSE(hero->isActive);
        std::string name = Anim(hero);
        ASSERT_EQ(name.substr(0, 3), "win");
        // For "win3" the first three characters are the prefix and the rest gives 3. A name
        // without a number would make stoi throw and fail the test.
        int n = std::stoi(name.substr(3));
        EXPECT_TRUE(n >= 1 && n <= 5) << name;
        cheer->Lose();
        name = Anim(hero);
        n = std::stoi(name.substr(3));
        EXPECT_TRUE(n >= 1 && n <= 4) << name;
    }
    float x = hero->GetPos().x;
    Hold(hero, +1, 0.5);
    EXPECT_NEAR(hero->GetPos().x, x, 0.01f) << "a cheering hero does not walk";
}

TEST_F(PlayerControllerAppearanceTest, ASecondWinKeepsTheCheerUnderWay) {
    // A prison cheers when it opens, and the level's win after it: one cheer, not two.
    game::HeroCelebration* cheer = hero->celebration.Get();
    ASSERT_TRUE(cheer);
    cheer->Win();
    std::string first = Anim(hero);
    // Gives the track time to advance past 0.1, so that a restart by one of the calls below would
    // show as a smaller track time.
    Seconds(0.2);
    // A fresh pick among five cheers could hit the same name by chance. Ten calls make that
    // unlikely, and the track time below catches a restart under the same name.
    for (int i = 0; i < 10; ++i) {
        cheer->Win();
        EXPECT_EQ(Anim(hero), first);
    }
    const engine::TrackEntry* playing = hero->anim->GetState()->Current();
    ASSERT_TRUE(playing);
    EXPECT_GT(playing->trackTime, 0.1) << "the cheer is not restarted";
}

TEST_F(PlayerControllerAppearanceTest, EquippingTheMagnetSwapsTheLoopingAnimation) {
    struct Case {
        const char* playing;
        bool equip;
        const char* after;
    };
    // Equipping changes falldown but leaves idle1 as it is. Unequipping turns the names with
    // "(magnet)" back into plain ones, while "push(manet)" does not contain that text and stays.
    for (Case c :
         {Case{"falldown", true, "falldown(magnet)"}, Case{"idle1", true, "idle1"},
          Case{"falldown(magnet)", false, "falldown"}, Case{"idle1(magnet)", false, "idle1"},
          Case{"run(magnet)", false, "run"}, Case{"push(manet)", false, "push(manet)"}}) {
        SCOPED_TRACE(std::string(c.playing) + (c.equip ? " +" : " -"));
        // Starts from the opposite state, so that EquipMagnet is a real change in each case.
        hero->isUsingMagnet = !c.equip;
        hero->anim->SetAnimation(c.playing, true);
        hero->EquipMagnet(c.equip);
        EXPECT_EQ(hero->isUsingMagnet, c.equip);
        EXPECT_EQ(Anim(hero), c.after);
    }
    // A skin's own run comes back when the magnet goes.
    hero->runAnim = "run2";
    // With runAnim set to run2, merely cutting off the suffix would give "run"; the expected name
    // shows that the hero's own run animation is used.
    hero->anim->SetAnimation("run(magnet)", true);
    hero->EquipMagnet(false);
    EXPECT_EQ(Anim(hero), "run2");
}

TEST_F(PlayerControllerAppearanceTest, TheWindTrailStopsOnlyOnceTheHeroHasLanded) {
    engine::TrailRenderer* trail = hero->windTrail.Get();
    EXPECT_FALSE(trail->emitting) << "off from the start";
    hero->PlayWindTrail(true);
    EXPECT_TRUE(trail->emitting);
    hero->OnJump();
    // A few frames let the jump lift the hero off before the ground flag is read.
    Frames(3);
    ASSERT_FALSE(hero->isGrounded);
    hero->PlayWindTrail(false);
    Seconds(0.3);
    EXPECT_TRUE(trail->emitting) << "still in the air";
    ASSERT_TRUE(FramesUntil([&] { return hero->isGrounded; }, 2));
    // The trail ends a short while after landing: still on at 0.1 seconds, off by 0.1 + 0.2 = 0.3
    // seconds.
    Seconds(0.1);
    EXPECT_TRUE(trail->emitting);
    Seconds(0.2);
    EXPECT_FALSE(trail->emitting);
}

TEST_F(PlayerControllerAppearanceTest, OnlyTheSelectedLivingHeroPullsCoins) {
    engine::GameObject* coin = engine::GameObject::Create("Coin", Find("Level")->transform);
    coin->layer = engine::Layers::FromName("Coin");
    coin->AddComponent<engine::CircleCollider2D>()->SetIsTrigger(true);
    // Runs one frame after the move, so that the new position is taken in before the measured
    // frames begin.
    auto place = [&](float x, float y) {
        coin->transform->SetPosition({x, y, 0});
        Frame();
    };
    // The magnet stays on for all the cases, which leaves selection and death as the only
    // differences between them.
    hero->EquipMagnet(true);
    struct Case {
        bool selected;
        bool dead;
        bool pulled;
    };
    for (Case c : {Case{false, false, false}, Case{true, true, false}, Case{true, false, true}}) {
        SCOPED_TRACE(std::to_string(c.selected) + std::to_string(c.dead));
        hero->isSelected = c.selected;
        hero->isDead = c.dead;
        // The hero stands at x = 0. A pulled coin has to travel more than half a unit, from 2.5 to
        // below 2.0, within ten frames; otherwise it must not get that far.
        place(2.5f, 0.5f);
        Frames(10);
        float left = coin->transform->Position().x;
        EXPECT_EQ(left < 2.0f, c.pulled) << left;
    }
    // Out of reach, it stays.
    place(6, 0.5f);
    // The last case left the hero selected and alive, so distance alone keeps the coin at exactly
    // 6.
    Frames(10);
    EXPECT_FLOAT_EQ(coin->transform->Position().x, 6);
}

class PlayerControllerVisibilityTest : public hero_test::HeroFixture {};

TEST_F(PlayerControllerVisibilityTest, AHeroOutOfTheCamerasViewIgnoresDirections) {
    // Created before the scene loads, so the camera has a target to render to when the hero's
    // visibility is worked out.
    ASSERT_TRUE(engine::RenderSystem::Get(engine)->CreateHeadlessTarget(540, 960));
    Load({HeroAt("Hero", 0, 0)}, {R"({"name": "Camera", "transform": {"position": [0, 0, -10]},
                                     "components": [{"type": "Camera", "fields": {"orthographicSize": 3}}]})"});
    PlayerController* hero = Hero();
    Seconds(0.3);
    EXPECT_TRUE(hero->isVisible);
    engine::GameObject* camera = Find("Camera");
    camera->transform->SetPosition({40, 0, -10});
    // Visibility follows the camera over the next frames, not at the moment the camera moves.
    Frames(3);
    EXPECT_FALSE(hero->isVisible);
    float x = hero->GetPos().x;
    Hold(hero, +1, 0.3);
    EXPECT_NEAR(hero->GetPos().x, x, 0.01f);
    camera->transform->SetPosition({0, 0, -10});
    Frames(3);
    EXPECT_TRUE(hero->isVisible);
    // The same walk that had no effect out of view now covers over 0.3 units, so the block ends
    // with the view's return.
    Hold(hero, +1, 0.3);
    EXPECT_GT(hero->GetPos().x, x + 0.3f);
}

} // namespace
