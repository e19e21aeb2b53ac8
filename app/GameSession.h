#pragma once

#include "app/CommandLine.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"

#include <memory>
#include <string>

namespace app {

// One run of the game: the engine, its clock, the window (unless headless) and the first
// scene. Headless runs use a clock that moves exactly 1/60 s per frame, so they repeat.
class GameSession {
public:
    GameSession(const Options& options, std::string contentDir);
    ~GameSession();

    // Loads the first scene (a scene file or a prefab); false when it cannot be read.
    bool Start(const std::string& scenePath);
    // Runs frames: `frames` of them, or until the window closes when negative. Returns the
    // exit status.
    int Loop(long frames);

    engine::Engine& GetEngine() { return *engine; }

private:
    bool Frame();

    const Options& options;
    std::string contentDir;
    engine::ManualClock manualClock;
    std::unique_ptr<engine::Engine> engine;
};

} // namespace app
