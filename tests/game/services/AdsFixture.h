#pragma once

#include "../GameRegistration.h"
#include "engine/content/PrefabInstantiate.h"
#include "engine/content/Resources.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/services/Services.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "engine/ui/Canvas.h"
#include "game/services/AdmobManager.h"
#include "game/services/MasterAdsController.h"
#include "game/services/MasterControl.h"
#include "game/ui/AdProgressPanel.h"
#include "game/ui/BackButtonController.h"
#include "game/ui/Panel.h"
#include "game/ui/UiHooks.h"
#include "support/EngineFixture.h"

#include <memory>
#include <string>

namespace game_services_test {

// The ad hub as the main scene holds it (hub, pacing controller, adapter), over the simulated
// ad network, with the shipped waiting panel on a canvas with the back-key controller; a fresh
// in-memory store.
class AdsFixture : public testing_support::EngineFixture {
protected:
    game::MasterControl* hub = nullptr;
    game::MasterAdsController* ads = nullptr;
    game::AdmobManager* adapter = nullptr;
    game::AdProgressPanel* waiting = nullptr;
    engine::GameObject* canvas = nullptr;

    engine::SimulatedAdNetwork& Network() {
        return static_cast<engine::SimulatedAdNetwork&>(engine::Services::Ads());
    }

    void UseAds(engine::SimulatedAdSettings settings) {
        engine::Services::SetAds(std::make_unique<engine::SimulatedAdNetwork>(settings));
    }

    void SetUp() override {
        engine::Prefs::SetStore(nullptr);
        game_test::RegisterFlowComponents();
        engine::Resources::SetRoot(TWINEXIT_CONTENT_DIR);
        engine::Screen::Set(1080, 1920);
        game::UiHooks::Reset();
        UseAds({});
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject::Create("Back", canvas->transform)
            ->AddComponent<game::BackButtonController>();
    }

    // The waiting panel from content, initialised as the panel manager would.
    template <typename P> P* LoadPanel(const std::string& prefab) {
        engine::GameObject* go =
            engine::Instantiate(engine::Resources::LoadPrefab(prefab), canvas->transform);
        P* panel = go ? go->GetComponent<P>() : nullptr;
        if (panel) panel->Init();
        return panel;
    }

    // The shipped hub, started (its adapter initialising).
    void MakeHub(bool withWaitingPanel = true) {
        if (withWaitingPanel)
            waiting = LoadPanel<game::AdProgressPanel>("prefabs/ui/AdProgressPanel");
        engine::GameObject* root =
            engine::Instantiate(engine::Resources::LoadPrefab("prefabs/services/MasterControl"));
        hub = root->GetComponent<game::MasterControl>();
        ads = root->GetComponentInChildren<game::MasterAdsController>();
        adapter = root->GetComponentInChildren<game::AdmobManager>();
        Frames(3);
    }

    void TearDown() override {
        engine::Time::SetTimeScale(1);
        engine::DateTime::SetNowForTests(std::nullopt);
        // Before the engine: the network's reports run through it.
        engine::Services::Reset();
        game::UiHooks::Reset();
        engine::Prefs::SetStore(nullptr);
        engine::Screen::Set(540, 960);
    }
};

} // namespace game_services_test
