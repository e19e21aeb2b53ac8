#pragma once

#include "app/script/ScriptCommand.h"
#include "engine/core/Vector2.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace app {

// Plays an automation script against the running engine: inputs go in through the engine's
// input injection, so they take the same routing as a player's, and checks read the scene, the
// preference store and the events log. Step() runs before every frame; a command that needs
// frames to pass (a wait, or an input that must reach the next frame) ends the step. The run
// stops at the first check that fails.
class ScriptRunner {
public:
    // A command the game supplies (`play MODE N` calls the game's own level start). It gets
    // the words after the verb; false with `error` set fails the line.
    using Handler = std::function<bool(const std::vector<std::string>& words, std::string& error)>;
    static void RegisterCommand(const std::string& verb, Handler handler);
    static void UnregisterCommand(const std::string& verb);

    // `eventsFile` is the analytics events log; events logged before the runner was made do not
    // count for `expect event`.
    ScriptRunner(std::vector<ScriptCommand> commands, std::string eventsFile);

    void Step();
    bool Done() const { return failed || (next >= commands.size() && framesToPass == 0); }
    bool Failed() const { return failed; }
    // "line 7: expect active Canvas/Result: it is inactive"
    const std::string& Failure() const { return failure; }
    // The run ended (window closed, frame limit) with commands left.
    void Interrupt();

private:
    struct Pressed {
        std::string path;
        int pointerId;
        engine::Vector2 position;
    };

    // Runs the current command's next part; false when frames must pass before the next.
    bool Run(const ScriptCommand& c);
    void Fail(const ScriptCommand& c, const std::string& found);
    void Advance() { ++next, phase = 0; }
    void WaitFrames(long frames) { framesToPass = frames; }
    // Where a press of the UI object at `path` lands; false (failed) when nothing is there.
    bool PointAt(const ScriptCommand& c, engine::Vector2& point);
    // A world object with a collider: its screen point through the main camera.
    bool PointAtWorld(const ScriptCommand& c, engine::GameObject& target, engine::Vector2& point);
    bool CheckPref(const ScriptCommand& c, std::string& found) const;
    bool EventLogged(const std::string& name, std::string& found) const;

    std::vector<ScriptCommand> commands;
    std::string eventsFile;
    std::uintmax_t eventsStart = 0;
    size_t next = 0;
    int phase = 0;
    long framesToPass = 0; // before the next command runs
    double waitUntil = 0;
    engine::Vector2 clickPoint;
    std::vector<Pressed> pressed;
    int nextPointerId = kFirstPointerId;
    bool failed = false;
    std::string failure;

    // Apart from the mouse (0) and fingers, so a script never takes over a player's pointer.
    static constexpr int kFirstPointerId = 1000;
};

} // namespace app
