#include "app/GameSession.h"

#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"

#include <SDL.h>

namespace app {

GameSession::GameSession(const Options& o, std::string content)
    : options(o), contentDir(std::move(content)) {
    engine = std::make_unique<engine::Engine>(options.headless ? &manualClock : nullptr);
}

GameSession::~GameSession() {
    // Objects go before the window whose renderer their textures belong to; the window
    // before the engine it is attached to.
    engine->DestroyAll();
    window.reset();
    engine.reset();
}

bool GameSession::Start(const std::string& scenePath) {
    engine::Resources::SetRoot(contentDir);
    window = std::make_unique<engine::Window>(*engine);
    engine::WindowOptions windowOptions;
    windowOptions.headless = options.headless;
    if (!window->Open(windowOptions)) return false;
    if (auto* input = engine::InputSystem::Current()) input->StartControllers(nullptr);

    auto data = engine::Resources::LoadPrefab(scenePath);
    if (!data) {
        engine::Log::Error("cannot start: no scene or prefab at ", scenePath, " under ",
                           contentDir);
        return false;
    }
    return engine::SceneManager::OpenScene(data, scenePath) >= 0;
}

void GameSession::PumpEvents() {
    SDL_Event event;
    auto* input = engine::InputSystem::Current();
    while (SDL_PollEvent(&event)) {
        bool used = window->HandleEvent(event);
        if (!used && input) input->HandleEvent(event);
    }
}

bool GameSession::Frame() {
    PumpEvents();
    if (window->QuitRequested()) return false;
    // A headless run of known length pictures its last frame (what the run came to); otherwise
    // the first frame drawn.
    bool pictureNow = !options.headless || framesLeft == 1 || framesLeft < 0;
    if (!options.screenshot.empty() && !screenshotAsked && pictureNow) {
        screenshotAsked = true;
        if (auto* render = engine::RenderSystem::Get(*engine))
            render->RequestScreenshot(options.screenshot);
    }
    if (options.headless) manualClock.Advance(1.0 / 60.0);
    engine->Tick();
    window->WaitForNextFrame();
    return true;
}

int GameSession::Loop(long frames) {
    for (long i = 0; frames < 0 || i < frames; ++i) {
        framesLeft = frames < 0 ? -1 : frames - i;
        if (!Frame()) break;
    }
    return 0;
}

} // namespace app
