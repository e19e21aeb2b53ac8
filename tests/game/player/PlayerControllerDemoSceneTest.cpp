#include "HeroFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerManager.h"

#include <gtest/gtest.h>

using game::PlayerController;

namespace {

class PlayerControllerDemoSceneTest : public hero_test::HeroFixture {};

// The hero demo opens cleanly, the roster steers hero 0 first, and a walk to the right ends
// against the box, pushing it.
TEST_F(PlayerControllerDemoSceneTest, OpensWithBothHeroesStandingAndHeroZeroSelected) {
    engine::Log::BeginCapture();
    ASSERT_TRUE(LoadSceneFile("scenes/HeroDemo.json"));
    Seconds(1);
    std::string log = engine::Log::EndCapture();
    EXPECT_EQ(log.find("rror"), std::string::npos) << log;
    auto* hero0 = FindComponent<PlayerController>("Level/Hero 0");
    auto* hero1 = FindComponent<PlayerController>("Level/Hero 1");
    ASSERT_TRUE(hero0 && hero1);
    EXPECT_TRUE(hero0->isGrounded && hero1->isGrounded);
    EXPECT_TRUE(hero0->isSelected);
    EXPECT_FALSE(hero1->isSelected);
    EXPECT_EQ(hero0->anim->SkinName(), "0_1");
    EXPECT_EQ(hero1->anim->SkinName(), "0_2");
    Hold(hero0, +1, 1.5);
    EXPECT_TRUE(hero0->isPushing);
    EXPECT_EQ(Anim(hero0), "push");
}

} // namespace
