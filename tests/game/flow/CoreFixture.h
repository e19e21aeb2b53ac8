#pragma once

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/physics/RegisterPhysicsComponents.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UIComponents.h"
#include "game/flow/FlowComponents.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelManager.h"
#include "game/level/LevelComponents.h"
#include "game/level/LevelMap.h"
#include "support/EngineFixture.h"

#include <string>

namespace game_core_test {

// The director and the level manager as the main scene holds them, on a fresh store, with
// the shipped content.
class CoreFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        engine::Prefs::SetStore(nullptr);
        engine::RegisterPhysicsComponents();
        engine::RegisterRenderComponents();
        engine::RegisterUIComponents();
        game::RegisterFlowComponents();
        game::RegisterLevelComponents();
        engine::Resources::SetRoot(TWINEXIT_CONTENT_DIR);
        auto* root = engine::GameObject::Create("GameController");
        root->SetActive(false);
        controller = root->AddComponent<game::GameController>();
        manager = engine::GameObject::Create("LevelManager", root->transform)
                      ->AddComponent<game::LevelManager>();
        controller->levelManager = manager;
        root->SetActive(true);
    }
    void TearDown() override {
        engine::Prefs::SetStore(nullptr);
        engine::Resources::SetRoot(TWINEXIT_CONTENT_DIR);
    }

    // An object of the loaded level by its path under the level's root ("map0/Star 1").
    engine::GameObject* InLevel(const std::string& path) const {
        game::LevelMap* map = manager->selectedLevelMap.Get();
        engine::Transform* t = map ? map->transform->Find(path) : nullptr;
        return t ? t->gameObject : nullptr;
    }

    game::GameController* controller = nullptr;
    game::LevelManager* manager = nullptr;
};

} // namespace game_core_test
