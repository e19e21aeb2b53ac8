#include "app/GameSession.h"

#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"

namespace app {

GameSession::GameSession(const Options& o, std::string content)
    : options(o), contentDir(std::move(content)) {
    engine = std::make_unique<engine::Engine>(options.headless ? &manualClock : nullptr);
}

GameSession::~GameSession() {
    engine.reset();
}

bool GameSession::Start(const std::string& scenePath) {
    engine::Resources::SetRoot(contentDir);
    auto data = engine::Resources::LoadPrefab(scenePath);
    if (!data) {
        engine::Log::Error("cannot start: no scene or prefab at ", scenePath, " under ", contentDir);
        return false;
    }
    return engine::SceneManager::OpenScene(data, scenePath) >= 0;
}

bool GameSession::Frame() {
    if (options.headless) manualClock.Advance(1.0 / 60.0);
    engine->Tick();
    return true;
}

int GameSession::Loop(long frames) {
    for (long i = 0; frames < 0 || i < frames; ++i)
        if (!Frame()) break;
    return 0;
}

} // namespace app
