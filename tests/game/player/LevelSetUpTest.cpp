/*
 * Runs the director's level set-up on shipped levels and checks what it does to the camera rig,
 * the on-screen controls and the heroes. The fixture builds a bare rig and overlay first, then a
 * test calls SetUp on the controller with a level number and mode and reads the results from those
 * objects, the stored lesson flags and the player roster. Lesson flags carry over between set-ups
 * within a test, so the order of the calls matters there.
 */
#include "../flow/CoreFixture.h"

#include "engine/anim/AnimComponents.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/base/PrefInfo.h"
#include "game/economy/EconomyComponents.h"
#include "game/fx/FxComponents.h"
#include "game/hazards/HazardComponents.h"
#include "game/mechanisms/MechanismComponents.h"
#include "game/player/CameraShake.h"
#include "game/player/OnScreenKeyHandler.h"
#include "game/player/PlayerComponents.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::GameObject;
using game::GameMode;
using game::PrefInfo;

// A level set up by the director with the shipped levels, the camera rig and the controls.
class LevelSetUpTest : public game_core_test::CoreFixture {
protected:
    void SetUp() override {
        // The base fixture goes first, and the component types are registered before any test
        // loads a level, because the shipped levels are built from them.
        CoreFixture::SetUp();
        engine::RegisterAnimComponents();
        game::RegisterPlayerComponents();
        game::RegisterMechanismComponents();
        game::RegisterHazardComponents();
        game::RegisterEconomyComponents();
        game::RegisterFxComponents();
        engine::Screen::Set(1080, 1920);
        auto* rigObject = GameObject::Create("Rig");
        // The rig stays inactive until cams is filled, so that its start-up code finds the camera.
        rigObject->SetActive(false);
        auto* cam = GameObject::Create("Cam", rigObject->transform);
        camera = cam->AddComponent<engine::Camera>();
        rig = rigObject->AddComponent<game::CameraShake>();
        rig->cams = {cam};
        rigObject->SetActive(true);
        auto* overlay = GameObject::Create("Controls");
        overlay->SetActive(false);
        keys = overlay->AddComponent<game::OnScreenKeyHandler>();
        // Goes through pointers to the handler's own fields, so each assignment fills one of them.
        // This happens before the overlay is activated, for the same reason as with the rig.
        for (auto* button : {&keys->switchBtn, &keys->zoomBtn, &keys->leftBtn, &keys->rightBtn})
            *button = GameObject::Create("Button", overlay->transform);
        overlay->SetActive(true);
        Frame();
    }

    game::CameraShake* rig = nullptr;
    engine::Camera* camera = nullptr;
    game::OnScreenKeyHandler* keys = nullptr;
};

TEST_F(LevelSetUpTest, ChoiceLevelsHaveNoControlsAndAStillView) {
    controller->SetUp(1, GameMode::IQ);
    ASSERT_TRUE(manager->selectedLevelMap);
    EXPECT_FALSE(keys->gameObject->ActiveSelf());
    // A half-height of 9.6 on a 1080 x 1920 screen gives a view 19.2 high and 10.8 wide. Centred
    // on (5.4, -9.6), it covers x from 0 to 10.8 and y from -19.2 to 0, with the origin at its top
    // left corner.
    EXPECT_EQ(rig->transform->Position(), engine::Vector3(5.4f, -9.6f, 0));
    EXPECT_NEAR(camera->orthographicSize, 9.6f, 1e-4f);
    // The heroes' first lesson is still to come.
    EXPECT_EQ(PrefInfo::kMoveTut.Get(), 0);
}

// Follows the lesson flags through a first visit, a retry, a win and a later level. On the first
// visit to level 1 the move lesson runs and its flag is stored as 1 straight away, while the
// switch and zoom buttons stay hidden.
TEST_F(LevelSetUpTest, BlockLevelsShowTheControlsWithTheirFirstLessons) {
    controller->SetUp(1, GameMode::Block);
    ASSERT_TRUE(manager->selectedLevelMap);
    Frame();
    EXPECT_TRUE(keys->gameObject->ActiveSelf());
    EXPECT_TRUE(keys->isActive);
    EXPECT_TRUE(keys->isMoveTut);
    EXPECT_EQ(PrefInfo::kMoveTut.Get(), 1);
    EXPECT_FALSE(keys->switchBtn->ActiveSelf());
    EXPECT_FALSE(keys->zoomBtn->ActiveSelf());
    ASSERT_TRUE(game::PlayerManager::Instance);
    EXPECT_EQ(game::PlayerManager::Instance->players.size(), 2u);
    // The camera is sized for the level and bounded by its ground.
    EXPECT_NEAR(camera->orthographicSize, rig->sceneWidth * 0.5f * 1920 / 1080, 1e-4f);
    EXPECT_GT(rig->left, -100);

    // A retry of level 1 now has its lesson behind it.
    controller->Retry();
    Frame();
    EXPECT_TRUE(keys->switchBtn->ActiveSelf());
    EXPECT_TRUE(keys->zoomBtn->ActiveSelf());

    // Won: the controls go off.
    controller->FinishLevel();
    EXPECT_FALSE(keys->isActive);

    // Level 3 brings the zoom lesson, which has its own flag: having finished the move lesson does
    // not suppress it.
    controller->SetUp(3, GameMode::Block);
    Frame();
    EXPECT_TRUE(keys->isZoomTut);
    EXPECT_EQ(PrefInfo::kZoomTut.Get(), 1);
}

TEST_F(LevelSetUpTest, ZoomInCharacterAimsJustBelowTheObject) {
    auto* target = GameObject::Create("Target");
    target->transform->SetLocalPosition({2, 3, 0});
    controller->ZoomInCharacter(target->transform);
    // The camera eases towards its target, so the test gives it 5 s and allows 0.05 on the size.
    // The aim point is compared exactly: 0.25 below the object, so y = 3 gives 2.75.
    Seconds(5);
    EXPECT_EQ(rig->zoomPos, engine::Vector2(2, 2.75f));
    EXPECT_NEAR(camera->orthographicSize, 2.5f, 0.05f);
}

// Reports both heroes home directly instead of walking them to their doors. The level must count
// as finished right after the second call, with no frame in between.
TEST_F(LevelSetUpTest, BothHeroesHomeAtTheirDoorsWinTheLevelAndBothCheer) {
    controller->SetUp(1, GameMode::Block);
    Frame();
    ASSERT_TRUE(game::PlayerManager::Instance);
    auto& players = game::PlayerManager::Instance->players;
    ASSERT_EQ(players.size(), 2u);
    for (auto& ref : players)
        ref->ReachHome(true);
    ASSERT_TRUE(manager->selectedLevelMap->isFinished);
    // Gives the heroes time to change from their current clip to the cheer.
    Seconds(0.3);
    for (auto& ref : players) {
        EXPECT_FALSE(ref->isActive);
        ASSERT_TRUE(ref->anim);
        std::string cheer = ref->anim->CurrentAnimationName();
        // Compares just the first three letters, so the heroes may play different clips as long as
        // the names begin with "win".
        EXPECT_EQ(cheer.substr(0, 3), "win") << ref->gameObject->name << " plays " << cheer;
    }
}

} // namespace
