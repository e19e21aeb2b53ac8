#pragma once

#include "../GameRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/prefs/Prefs.h"
#include "game/base/LevelInPlay.h"
#include "game/base/ProjectLayers.h"
#include "game/level/LevelMap.h"
#include "support/SceneHarness.h"

#include <string>

namespace mechanisms_test {

// Every component type the level content names, the shipped content, a fresh preference store,
// no level in play, and a level root ("Level", a LevelMap) whose layout is "Level/map".
class MechanismFixture : public testing_support::SceneHarness {
protected:
    void SetUp() override {
        engine::Prefs::SetStore(nullptr);
        game::ApplyProjectLayers();
        game_test::RegisterGameComponents();
        game::LevelInPlay::Reset();
    }
    void TearDown() override {
        game::LevelInPlay::Reset();
        engine::Prefs::SetStore(nullptr);
    }

    // A level whose layout holds the given objects (JSON object nodes, comma separated).
    bool LoadLevel(const std::string& objects) {
        return LoadSceneText(R"({"roots": [{"name": "Level", "components": [{"type": "LevelMap"}],
            "children": [{"name": "map", "children": [)" +
                             objects + "]}]}]}");
    }
    // The shipped hero `id`, named "Hero <id>", floating (no gravity) at `at`, a JSON [x, y].
    static std::string FloatingHero(int id, const std::string& at) {
        std::string n = std::to_string(id);
        return R"({"prefab": "prefabs/player/Hero", "name": "Hero )" + n +
               R"(", "transform": {"position": )" + at +
               R"(}, "fields": {"PlayerController": {"id": )" + n +
               R"(}, "Rigidbody2D": {"gravityScale": 0}}})";
    }
    game::LevelMap* Map() const { return FindComponent<game::LevelMap>("Level"); }

    // A plain collider standing in for a hero or a box: tag and layer as the content gives them.
    engine::BoxCollider2D* Body(const std::string& name, const std::string& tag,
                                const std::string& layer) {
        auto* go = engine::GameObject::Create(name);
        go->tag = tag;
        go->layer = engine::Layers::FromName(layer);
        return go->AddComponent<engine::BoxCollider2D>();
    }
};

} // namespace mechanisms_test
