/*
 * Sets up the scene that panel tests run in: a portrait screen, a canvas, a back-key controller
 * and a hook that records sounds. Tests derive from PanelFixture, build panels with MakePanel once
 * SetUp has created the canvas, and use PressBack to send the key through a real frame. ProbePanel
 * is a panel whose counters show which framework calls reached it. Screen, hooks and time scale
 * are global, so TearDown puts them back for the next test.
 */
#pragma once

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Animator.h"
#include "engine/ui/AnimatorController.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/base/LevelInPlay.h"
#include "game/ui/BackButtonController.h"
#include "game/ui/Panel.h"
#include "game/ui/UiHooks.h"
#include "support/EngineFixture.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace game_ui_test {

// A panel that counts what the framework does to it.
class ProbePanel : public game::Panel {
public:
    // Set in PostInit, so it refers to the probe initialised last.
    static inline engine::Ref<ProbePanel> Instance;
    int inits = 0;
    int backs = 0;
    int deactives = 0;
    // Has to be set before PostInit runs. The throw comes first there, so a failed start leaves
    // inits and Instance unchanged.
    bool throwOnInit = false;

    static void Describe(engine::ComponentTypeBuilder<ProbePanel>& b) { b.Inherit<Panel>(); }

    void PostInit() override {
        if (throwOnInit) throw std::runtime_error("broken layout");
        ++inits;
        Instance = this;
    }
    // Counts, then forwards to the base, as Deactive does, so the probe still behaves like an
    // ordinary panel.
    void OnBack() override {
        ++backs;
        Panel::OnBack();
    }
    void Deactive() override {
        ++deactives;
        Panel::Deactive();
    }
};

// A canvas with the back-key controller, and panels built as the content builds them: a
// canvas group and a "Box" child driven by the shipped panel animator.
class PanelFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        engine::Resources::SetRoot(TWINEXIT_CONTENT_DIR);
        engine::Screen::Set(1080, 1920);
        engine::Screen::SetSafeArea({0, 0, 1080, 1920});
        // Must precede the recorder below, which a later reset would remove.
        game::UiHooks::Reset();
        // Stored as name@volume with the volume cut, not rounded, to three characters: 0.5 becomes
        // "0.500000" and then "0.5", while 0.25 gives "0.2".
        game::UiHooks::playSfx = [this](std::string_view name, float volume) {
            sounds.push_back(std::string(name) + "@" + std::to_string(volume).substr(0, 3));
        };
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        back = engine::GameObject::Create("Back", canvas->transform)
                   ->AddComponent<game::BackButtonController>();
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        game::UiHooks::Reset();
        game::LevelInPlay::Reset();
        engine::Screen::Set(540, 960);
        engine::Screen::SetSafeArea({0, 0, 540, 960});
    }

    template <typename P> P* MakePanel(const std::string& name, bool animated = true) {
        return MakePanelUnder<P>(name, canvas->transform, animated);
    }
    template <typename P>
    P* MakePanelUnder(const std::string& name, engine::Transform* parent, bool animated = true) {
        auto* go = engine::GameObject::Create(name, parent);
        // The panel is returned on an inactive object, so the test decides when to switch it on.
        go->SetActive(false);
        go->AddComponent<engine::RectTransform>();
        go->AddComponent<engine::CanvasGroup>();
        engine::GameObject::Create("Box", go->transform)->AddComponent<engine::RectTransform>();
        if (animated) {
            auto* animator = go->AddComponent<engine::Animator>();
            animator->controller =
                engine::Resources::Load<engine::AnimatorController>("animators/Panel");
        }
        // Added last, so the canvas group, the Box child and any animator are already there when
        // the panel arrives.
        return go->AddComponent<P>();
    }

    // One press of the back key: down in this frame, up in the next.
    void PressBack() {
        engine::Input::InjectKey("Escape", true);
        // The frame with the key down runs here, so a test can check the reaction right after the
        // call; the release is left for the next frame the test runs.
        Frame();
        engine::Input::InjectKey("Escape", false);
    }

    engine::GameObject* canvas = nullptr;
    game::BackButtonController* back = nullptr;
    std::vector<std::string> sounds;
};

} // namespace game_ui_test
