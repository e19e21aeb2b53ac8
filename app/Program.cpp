/*
 * Carries a parsed command line through to the process exit status. Run first deals with requests
 * that need no game (help, version, a sub-command), then checks output paths and the script, and
 * only then opens the log and the preferences, registers the components and hands over to a
 * GameSession. The order matters: the data directory is set before anything asks for a file in it,
 * and the components are registered before a scene is loaded. Status 2 means an unknown command, 1
 * a failure before the loop; otherwise the session's own status is returned.
 */
#include "app/Program.h"

#include "app/GameSession.h"
#include "app/Monkey.h"
#include "app/RegisterComponents.h"
#include "app/sample/DemoComponents.h"
#include "app/script/ScriptParser.h"
#include "engine/core/Clock.h"
#include "engine/core/Digest.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/DataDir.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsCommand.h"

#include <cmath>
#include <ctime>
#include <iostream>

#ifndef TWINEXIT_CONTENT_DIR
// A relative path, resolved against the working directory. It serves when the build defines no
// directory, and Run uses it only if the options name none.
#define TWINEXIT_CONTENT_DIR "content"
#endif

namespace app {

namespace {
constexpr const char* kDefaultScene = "scenes/Loading.json";

void SetUpLog(const Options& o) {
    if (o.logLevel == "warning")
        engine::Log::SetThreshold(engine::LogLevel::Warning);
    else if (o.logLevel == "error")
        engine::Log::SetThreshold(engine::LogLevel::Error);
}

// An explicit frame count wins over a length in seconds, which is converted at 60 frames a second:
// 2.5 seconds is 150 frames. With neither, the result is -1.
long FramesToRun(const Options& o) {
    if (o.frames) return *o.frames;
    if (o.seconds) return long(std::llround(*o.seconds * 60.0));
    return -1;
}
} // namespace

int Run(const Options& o) {
    if (o.help) {
        std::cout << UsageText();
        return 0;
    }
    if (o.version) {
        std::cout << "twinexit " << TWINEXIT_VERSION << "\n";
        return 0;
    }
    SetUpLog(o);
    // Output files are checked before the run, so an hour-long run does not end unsaved.
    for (const auto& [option, path] :
         {std::pair<const char*, const std::string&>{"--screenshot", o.screenshot},
          {"--audio-out", o.audioOut},
          {"--record", o.record},
          {"--frame-times", o.frameTimes}}) {
        std::string error;
        // An empty path means the option was not given, so it is skipped.
        if (!path.empty() && !CanWriteOutput(option, path, error)) {
            std::cerr << "twinexit: cannot write " << error << "\n";
            return 1;
        }
    }
    // Set before the sub-command runs, so that `prefs` follows the chosen directory too.
    if (!o.dataDir.empty() && !engine::DataDir::Set(o.dataDir)) return 1;
    if (!o.command.empty()) {
        if (o.command[0] == "prefs")
            return engine::RunPrefsCommand({o.command.begin() + 1, o.command.end()}, std::cout,
                                           std::cerr);
        std::cerr << "twinexit: unknown command " << o.command[0] << "\n" << UsageText();
        return 2;
    }

    // Every line of a script is checked before anything runs.
    std::vector<ScriptCommand> script;
    if (o.monkey && !o.script.empty()) {
        std::cerr << "twinexit: --monkey and --script are one or the other\n";
        return 1;
    }
    // A headless run without a seed uses 1 and so repeats itself; a windowed one takes the clock.
    // The same value seeds the monkey's script, its taps and the engine's random numbers.
    const unsigned seed = o.seed.value_or(o.headless ? 1u : unsigned(std::time(nullptr)));
    if (o.monkey) {
        script = Monkey::Script(*o.monkey, seed);
        Monkey::RegisterCommands(seed);
    }
    if (!o.script.empty()) {
        // The parser collects its errors, so all of them are printed in one go before the run is
        // given up.
        std::vector<ScriptParser::Error> errors;
        script = ScriptParser::ParseFile(o.script, errors);
        for (const auto& e : errors)
            std::cerr << "twinexit: script " << o.script << " " << ScriptParser::Describe(e)
                      << "\n";
        if (!errors.empty()) return 1;
    }

    // An unwritable log is said (on standard error) and the game goes on without it.
    engine::Log::SetFile(engine::DataDir::File("twinexit.log"));
    engine::Prefs::OpenDefaultStore();
    engine::Random::Seed(seed);
    RegisterComponents();
    // A scene asked for by path may be one of the demos.
    if (!o.scene.empty()) RegisterDemoComponents();

    GameSession session(o, o.contentDir.empty() ? TWINEXIT_CONTENT_DIR : o.contentDir);
    if (!script.empty()) session.UseScript(std::move(script));
    if (!session.Start(o.scene.empty() ? kDefaultScene : o.scene)) return 1;
    int status = session.Loop(FramesToRun(o));
    // Printed only when the loop ends with status 0, along with the seed needed to replay the run.
    if (o.monkey && status == 0)
        std::cout << "monkey: " << *o.monkey << " attempts over every level, seed " << seed
                  << ": no crash, no broken invariant" << std::endl;
    // Taken after the loop while the session is still alive, since the digest reads the scene from
    // its engine.
    if (o.digest)
        std::cout << engine::DigestText(engine::SceneDigest(session.GetEngine())) << std::endl;
    return status;
}

} // namespace app
