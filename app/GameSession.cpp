#include "app/GameSession.h"

#include "app/AdInputRouter.h"
#include "app/script/ScriptRecorder.h"
#include "app/script/ScriptRunner.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/prefs/DataDir.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "engine/services/Services.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UISystem.h"
#include "game/flow/Controller.h"

#include <SDL.h>

#include <charconv>
#include <filesystem>
#include <iostream>
#include <optional>

namespace app {

namespace {
// `play MODE N`: the level as a menu would start it. MODE by name (IQ) or number (6).
bool PlayCommand(const std::vector<std::string>& words, std::string& error) {
    int mode = 0, level = 0;
    std::string asLevel = words.size() == 2 ? words[0] + "/" + words[1] : std::string();
    // A mode by number stands for its name.
    int number = -1;
    if (words.size() == 2) {
        const std::string& w = words[0];
        auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), number);
        if (ec == std::errc() && end == w.data() + w.size() && number >= 0 &&
            number < game::kGameModeCount)
            asLevel = std::string(game::kGameModeNames[number]) + "/" + words[1];
    }
    if (!ParseLevel(asLevel, mode, level)) {
        error = "play takes a mode (Block ... IQ, or 0 to 6) and a level from 1";
        return false;
    }
    game::Controller* director = game::Controller::Instance.Get();
    if (!director) {
        error = "no game director in the scene (is the main scene loaded yet?)";
        return false;
    }
    director->PlayChallenge(level, static_cast<game::GameMode>(mode));
    return true;
}
// `clock DATE TIME`: the device's local date and time from now on, as a player who sets the
// phone's clock; the script's own waits still move the game's time.
bool ClockCommand(const std::vector<std::string>& words, std::string& error) {
    std::optional<engine::DateTime> now =
        words.size() == 1 ? engine::DateTime::Parse(words[0]) : std::nullopt;
    if (!now) {
        error = "clock takes a local date and time";
        return false;
    }
    engine::DateTime::SetNowForTests(now);
    return true;
}
} // namespace

// `options` is kept as a reference, so the caller's Options must outlive the session.
GameSession::GameSession(const Options& o, std::string content)
    : options(o), contentDir(std::move(content)) {
    // The engine gets a pointer to `manualClock`, which is declared before `engine` and so is
    // built first and destroyed last. Before `::` the word engine means the namespace; elsewhere
    // in these methods it is the member.
    engine = std::make_unique<engine::Engine>(options.headless ? &manualClock : nullptr);
}

GameSession::~GameSession() {
    ScriptRunner::UnregisterCommand("play");
    ScriptRunner::UnregisterCommand("clock");
    script.reset();
    // Objects go before the window whose renderer their textures belong to; the window
    // before the engine it is attached to.
    engine->DestroyAll();
    engine::Services::Reset();
    if (auto* audio = engine::AudioSystem::Get()) audio->CloseOutputFile();
    window.reset();
    engine.reset();
    engine::Device::Reset();
}

bool GameSession::Start(const std::string& scenePath) {
    uint64_t started = SDL_GetPerformanceCounter();
    if (!options.frameTimes.empty() && !frameTimes.Open(options.frameTimes)) return false;
    engine::Resources::SetRoot(contentDir);
    engine::ClipLibrary::Shared().SetRoot(contentDir);
    engine::Device::UseDesktop(engine::DataDir::Get(), !options.headless);
    engine::Services::UseDesktop({engine::DataDir::Get(), contentDir, options.remoteConfig,
                                  options.adsMode, options.headless});
    // Systems are made here, not on first use inside some frame.
    auto* audio = engine::AudioSystem::Get();
    if (audio && !options.headless) audio->OpenDevice();
    if (audio && !options.audioOut.empty() && !audio->SetOutputFile(options.audioOut)) return false;
    window = std::make_unique<engine::Window>(*engine);
    engine::WindowOptions windowOptions;
    windowOptions.headless = options.headless;
    if (!window->Open(windowOptions)) return false;
    engine::UISystem::Get();
    if (auto* input = engine::InputSystem::Current()) {
        input->StartControllers(nullptr);
        if (options.headless) input->SetFallbackScreenSize(540, 960);
    }
    if (!options.record.empty()) {
        auto owned = std::make_unique<ScriptRecorder>();
        recorder = owned.get();
        engine->AdoptSystem(std::move(owned));
    }
    if (!options.script.empty() || options.monkey) {
        // Events logged before the script starts (earlier runs in this data dir) do not count.
        ScriptRunner::RegisterCommand("play", PlayCommand);
        ScriptRunner::RegisterCommand("clock", ClockCommand);
        script = std::make_unique<ScriptRunner>(std::move(scriptCommands),
                                                engine::Services::AnalyticsLog());
    }
    // A press that no widget takes goes to the collider under it in the world.
    engine::EventSystem::Get()->SetWorldPicker([](engine::Vector2 screen) -> engine::GameObject* {
        engine::Camera* camera = engine::Camera::Main();
        if (!camera) return nullptr;
        engine::Collider2D* hit =
            engine::Physics2D::OverlapPoint(camera->ScreenToWorldPoint(screen).XY());
        return hit ? hit->gameObject : nullptr;
    });

    auto data = engine::Resources::LoadPrefab(scenePath);
    if (!data) {
        engine::Log::Error("cannot start: no scene or prefab at ", scenePath, " under ",
                           contentDir);
        return false;
    }
    if (engine::SceneManager::OpenScene(data, scenePath) < 0) return false;
    frameTimes.StartupDone(*engine, double(SDL_GetPerformanceCounter() - started) * 1000.0 /
                                        double(SDL_GetPerformanceFrequency()));
    return true;
}

void GameSession::PumpEvents() {
    SDL_Event event;
    auto* input = engine::InputSystem::Current();
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_APP_LOWMEMORY) engine::Device::App().lowMemory.Invoke();
        bool used = window->HandleEvent(event);
        // The window may just have resized: input follows the column's new place.
        if (input) {
            engine::Rect column = engine::Screen::Column();
            input->SetScreenArea(column.x, column.y, column.width, column.height);
        }
        used = used || RouteToAd(event);
        if (!used && input) input->HandleEvent(event);
    }
}

bool GameSession::Frame() {
    frameTimes.BeginFrame();
    PumpEvents();
    if (window->QuitRequested() || engine::Device::App().QuitRequested()) return false;
    StartAskedLevel();
    if (script) {
        script->Step();
        if (script->Done()) return false;
    }
    // A headless run of known length pictures its last frame (what the run came to); otherwise
    // the first frame drawn.
    bool pictureNow = !options.headless || framesLeft == 1 || framesLeft < 0;
    if (!options.screenshot.empty() && !screenshotAsked && pictureNow) {
        screenshotAsked = true;
        // File times come from a coarse clock: a second of slack.
        screenshotSince = std::filesystem::file_time_type::clock::now() - std::chrono::seconds(1);
        if (auto* render = engine::RenderSystem::Get(*engine))
            render->RequestScreenshot(options.screenshot);
    }
    if (options.headless) manualClock.Advance(1.0 / 60.0);
    engine->Tick();
    frameTimes.EndFrame(*engine);
    window->WaitForNextFrame();
    return true;
}

void GameSession::StartAskedLevel() {
    if (options.levelNumber < 1 || levelStarted) return;
    // Once the main scene has built its home screen, as if the player had chosen the level.
    game::Controller* director = game::Controller::Instance.Get();
    // Called each frame, this simply waits until there is a director that has been home at least
    // once. The flag then keeps a later return home from starting the level again.
    if (!director || director->backHomeCount < 1) return;
    levelStarted = true;
    director->PlayChallenge(options.levelNumber, static_cast<game::GameMode>(options.levelMode));
}

bool GameSession::ScreenshotWritten() const {
    std::error_code ec;
    auto written = std::filesystem::last_write_time(options.screenshot, ec);
    return !ec && written >= screenshotSince;
}

void GameSession::UseScript(std::vector<ScriptCommand> commands) {
    scriptCommands = std::move(commands);
}

int GameSession::Loop(long frames) {
    for (long i = 0; frames < 0 || i < frames; ++i) {
        framesLeft = frames < 0 ? -1 : frames - i;
        if (!Frame()) break;
    }
    frameTimes.Close();
    // Output that was asked for and not written fails the run.
    int status = 0;
    if (recorder) {
        if (recorder->Save(options.record))
            engine::Log::Debug("recorded the session's inputs to ", options.record);
        else
            status = 1;
    }
    if (screenshotAsked && !ScreenshotWritten()) {
        std::cerr << "twinexit: the screenshot " << options.screenshot << " was not written\n";
        status = 1;
    }
    if (!script) return status;
    script->Interrupt();
    if (!script->Failed()) return status;
    const std::string name = options.monkey ? std::string("of the monkey soak") : options.script;
    std::cerr << "twinexit: script " << name << " failed at " << script->Failure() << "\n";
    engine::Log::Error("script ", name, " failed at ", script->Failure());
    return 1;
}

} // namespace app
