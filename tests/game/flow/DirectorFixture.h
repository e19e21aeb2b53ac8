#pragma once

#include "CoreFixture.h"
#include "RecordingAnalytics.h"
#include "engine/core/GameObject.h"
#include "engine/services/Services.h"
#include "game/services/FireBaseManager.h"

#include <memory>
#include <string>
#include <vector>

namespace game_core_test {

// The level manager with the level counts of the full game (Block 275) and the IQ levels that
// ship, and the analytics hub the directors log through; `events` holds what they logged.
class DirectorFixture : public CoreFixture {
protected:
    std::vector<std::string> events;

    void SetUp() override {
        CoreFixture::SetUp();
        engine::Services::SetAnalytics(std::make_unique<RecordingAnalytics>(&events));
        engine::GameObject::Create("FireBaseManager")->AddComponent<game::FireBaseManager>();
        manager->totalLevels = {275, 70, 70, 60, 60, 0, 3};
    }
    void TearDown() override {
        engine::Services::Reset();
        CoreFixture::TearDown();
    }
};

} // namespace game_core_test
