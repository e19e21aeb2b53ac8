#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

// What the user asked for on the command line. Options may stand anywhere, before or after a
// sub-command such as `prefs get KEY`.
struct Options {
    bool headless = false;
    bool digest = false;
    bool help = false;
    bool version = false;
    std::optional<double> seconds;
    std::optional<long> frames;
    std::optional<unsigned> seed;
    std::string scene;
    std::string dataDir;
    std::string contentDir;
    std::string screenshot;
    std::string logLevel;
    std::string audioOut;
    std::string adsMode;
    std::string remoteConfig;
    std::string script;         // --script FILE: inputs and checks to run
    std::string record;         // --record FILE: where to write the session's inputs as a script
    std::string frameTimes;     // --frame-times FILE: each frame's wall time and what it did
    std::optional<long> monkey; // --monkey N: the monkey soak, N attempts
    // --level MODE/N: straight into that level once the main scene is up. The mode by its
    // name ("IQ"); levelNumber 0 when not asked for.
    int levelMode = 0;
    int levelNumber = 0;
    // The words of a sub-command ("prefs", "get", "Coins"), options removed.
    std::vector<std::string> command;
};

// Parses argv; on a malformed option returns nothing and sets `error` to the reason.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error);

const char* UsageText();

// Whether a file can be written where an option asks for it (`--screenshot FILE`): not a folder,
// in a folder that exists, and writable; `error` says why not. Nothing is created.
bool CanWriteOutput(const std::string& option, const std::string& path, std::string& error);

// "IQ/2" to its mode number and level; false for an unknown mode or a level below 1.
bool ParseLevel(const std::string& text, int& mode, int& level);

} // namespace app
