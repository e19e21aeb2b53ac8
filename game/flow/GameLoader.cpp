/*
 * Runs two sequences side by side: one cycles dots on the label while the other loads the scene
 * with its activation held back. The loading sequence ends the dots itself, before it writes the
 * ready text or shows the error message, because both would otherwise write to the same label. The
 * scene switches only once the loading sequence permits activation, as its last step.
 */
#include "game/flow/GameLoader.h"

#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/MessagePanel2.h"

namespace game {

namespace {
constexpr float kDotStep = 0.15f;
constexpr float kReadyProgress = 0.9f;
} // namespace

void GameLoader::Describe(engine::ComponentTypeBuilder<GameLoader>& b) {
    ENGINE_FIELDS(b, text, loadingBar, messagePanel, scene);
    ENGINE_METHODS(b, LoadScene);
}

void GameLoader::Start() {
    loadingSequence = StartSequence(Load());
    dots = StartSequence(Interface());
    if (MessagePanel2* panel = messagePanel.Get()) panel->Init();
}

void GameLoader::LoadScene() {
    // Stopped first so that two runs of Load do not both drive the label, the bar and the scene
    // switch.
    StopSequence(loadingSequence);
    loadingSequence = StartSequence(Load());
}

engine::Sequence GameLoader::Interface() {
    // Kept without dots, since every step rebuilds the label from it; appending to the label's
    // current text would pile the dots up.
    std::string initial = text ? text->GetText() : std::string();
    static constexpr const char* kDots[] = {"", ".", "..", "...", "..", "."};
    while (IsActiveAndEnabled()) {
        for (const char* d : kDots) {
            if (engine::Text* label = text.Get()) label->SetText(initial + d);
            co_await engine::WaitSeconds(kDotStep);
        }
    }
}

engine::Sequence GameLoader::Load() {
    co_await engine::WaitSeconds(0.1f);
    std::shared_ptr<engine::AsyncOperation> operation = engine::SceneManager::LoadSceneAsync(scene);
    if (!operation) co_return;
    operation->allowSceneActivation = false;
    while (operation->Progress() < kReadyProgress) {
        if (operation->Failed()) {
            engine::Log::Error("GameLoader: the main scene ", scene, " could not be loaded");
            StopSequence(dots);
            if (MessagePanel2* panel = messagePanel.Get())
                panel->SetUp("The game could not be loaded.", "ERROR");
            co_return;
        }
        co_await engine::NextFrame();
    }
    for (float wait = 0.3f; wait > 0;) {
        co_await engine::NextFrame();
        wait -= engine::Time::DeltaTime();
    }
    StopSequence(dots);
    if (engine::Text* label = text.Get()) label->SetText("Ready!!!");
    for (float timer = 0.5f; timer > 0;) {
        // Each frame closes a fifth of the gap that is left, so from empty the bar goes 0.2, 0.36,
        // 0.488 and nears full without a jump.
        if (engine::Image* bar = loadingBar.Get())
            bar->SetFillAmount(bar->FillAmount() + (1 - bar->FillAmount()) / 5);
        co_await engine::NextFrame();
        timer -= engine::Time::DeltaTime();
    }
    operation->allowSceneActivation = true;
}

} // namespace game
