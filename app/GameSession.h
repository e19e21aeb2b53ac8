#pragma once

#include "app/CommandLine.h"
#include "app/FrameTimeLog.h"
#include "app/script/ScriptCommand.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Window;
}

namespace app {

class ScriptRecorder;
class ScriptRunner;

// One run of the game: the engine, its clock, the window (or the offscreen target of a
// headless run) and the first scene. Headless runs use a clock that moves exactly 1/60 s per
// frame, so they repeat.
class GameSession {
public:
    GameSession(const Options& options, std::string contentDir);
    ~GameSession();

    // Opens the window and loads the first scene (a scene file or a prefab); false when
    // either fails.
    bool Start(const std::string& scenePath);
    // A script (--script) to run from the first frame; call before Start. The run then lasts
    // until the script ends.
    void UseScript(std::vector<ScriptCommand> commands);
    // Runs frames: `frames` of them, or until the window closes when negative (or the script
    // ends). Returns the exit status: 1 when a script check failed.
    int Loop(long frames);

    engine::Engine& GetEngine() { return *engine; }

private:
    bool Frame();
    void PumpEvents();
    // --level: the level asked for, as soon as the director can start it.
    void StartAskedLevel();
    // --screenshot: the file was written since it was asked for.
    bool ScreenshotWritten() const;

    const Options& options;
    std::string contentDir;
    engine::ManualClock manualClock;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::Window> window;
    std::vector<ScriptCommand> scriptCommands;
    std::unique_ptr<ScriptRunner> script;
    ScriptRecorder* recorder = nullptr; // owned by the engine
    FrameTimeLog frameTimes;
    bool screenshotAsked = false;
    std::filesystem::file_time_type screenshotSince{}; // when --screenshot was asked for
    long framesLeft = -1;
    bool levelStarted = false;
};

} // namespace app
