/*
 * Loads the shipped GameController prefab and sets up every level it counts for Block, Dungeon and
 * IQ. The component types are registered first, then the scene file is loaded and its wiring
 * checked, and only then are levels played through the manager found in it. A wrong reference in
 * the prefab or a counted level without content therefore fails here.
 */
#include "engine/physics/RegisterPhysicsComponents.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UIComponents.h"
#include "game/flow/FlowComponents.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelManager.h"
#include "game/level/LevelComponents.h"
#include "game/level/LevelMap.h"
#include "support/SceneHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using game::GameController;
using game::GameMode;
using game::LevelManager;

class GameControllerPrefabTest : public testing_support::SceneHarness {
protected:
    void SetUp() override {
        // Registration has to come before LoadSceneFile, which builds components from the types
        // named in the file.
        engine::Prefs::SetStore(nullptr);
        engine::RegisterPhysicsComponents();
        engine::RegisterRenderComponents();
        engine::RegisterUIComponents();
        game::RegisterFlowComponents();
        game::RegisterLevelComponents();
    }
    void TearDown() override { engine::Prefs::SetStore(nullptr); }
};

// The director as the main scene holds it: wired to its level manager, which counts the
// levels that ship.
TEST_F(GameControllerPrefabTest, TheShippedDirectorLoadsTheShippedLevels) {
    ASSERT_TRUE(LoadSceneFile("prefabs/GameController.json"));
    GameController* controller = FindComponent<GameController>("GameController");
    LevelManager* manager = FindComponent<LevelManager>("GameController/LevelManager");
    // Stops the test here, since the lines below use both pointers.
    ASSERT_TRUE(controller && manager);
    EXPECT_EQ(GameController::Instance.Get(), controller);
    EXPECT_EQ(LevelManager::Instance.Get(), manager);
    EXPECT_EQ(controller->levelManager.Get(), manager);
    EXPECT_TRUE(manager->isInit);
    EXPECT_EQ(manager->GetTotalLevel(static_cast<int>(GameMode::IQ)), 3);
    // Every level a mode counts is there to play.
    for (GameMode mode : {GameMode::Block, GameMode::Dungeon, GameMode::IQ}) {
        // Level numbers start at 1 and run up to the count itself; a mode that counts 0 levels
        // skips the loop.
        int count = manager->GetTotalLevel(static_cast<int>(mode));
        for (int level = 1; level <= count; ++level) {
            SCOPED_TRACE(std::string(GameModeName(mode)) + " " + std::to_string(level));
            // Ends the test at the first level that cannot be set up, and the trace names its mode
            // and number.
            ASSERT_TRUE(manager->SetUp(level, mode));
            Frame();
            ASSERT_TRUE(manager->selectedLevelMap);
            EXPECT_EQ(manager->selectedLevelMap->content->name, "map0");
        }
    }
}

} // namespace
