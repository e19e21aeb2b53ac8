#pragma once

#include "GameRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/services/Services.h"
#include "flow/RecordingAnalytics.h"
#include "game/ui/UiHooks.h"
#include "support/SceneHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace game_test {

// The shipped main scene at 540 x 960 on a fresh store, with the analytics events recorded;
// the menus, panels and services only (see RegisterFlowComponents).
class MainSceneFixture : public testing_support::SceneHarness {
protected:
    std::vector<std::string> events;

    void SetUp() override {
        engine::Screen::Set(540, 960);
        engine::Screen::SetSafeArea({0, 0, 540, 960});
        engine::Prefs::SetStore(nullptr);
        game::UiHooks::Reset();
        RegisterFlowComponents();
        engine::Services::SetAnalytics(
            std::make_unique<game_core_test::RecordingAnalytics>(&events));
    }
    void TearDown() override {
        engine::Services::Reset();
        game::UiHooks::Reset();
        engine::Prefs::SetStore(nullptr);
    }
    // Loaded and past its opening, on the home screen.
    void Boot() {
        ASSERT_TRUE(LoadSceneFile("scenes/Main.json"));
        Seconds(1.5);
    }
    int Count(const std::string& name) const {
        return int(std::count(events.begin(), events.end(), name));
    }
    bool Shown(const std::string& path) const {
        engine::GameObject* o = Find(path);
        return o && o->ActiveInHierarchy();
    }
};

} // namespace game_test
