/*
 * Turns the words of the command line into an Options value and checks them before a run begins.
 * ParseCommandLine walks the words once: an option that needs a value takes the next word with it,
 * numbers go through ParseNumber and levels through ParseLevel, and a word that is no option joins
 * the sub-command. The first bad word ends the parse with nothing returned and the reason in the
 * caller's error string. ParseLevel also serves the script command that starts a level, so both
 * accept the same spelling. CanWriteOutput asks the file system about a path without opening it.
 */
#include "app/CommandLine.h"

#include "game/base/GameMode.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <unistd.h>

namespace app {

namespace {
// True only when the whole text is one number that fits T. from_chars skips no leading spaces and
// takes no plus sign, and it stops at the first character it can't use, so the end pointer must be
// compared too: "12x" reads 12 but stops short and fails. Empty text and numbers too large for T
// fail through the error code.
template <typename T> bool ParseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}
} // namespace

// Splits at the first slash, looks the left part up in kGameModeNames, where case matters, and
// reads the right part as a whole number. "IQ/2" gives the index of IQ and 2, while "IQ/", "IQ/0"
// and "IQ/2/3" fail, the last because "2/3" isn't one number. The outputs are written only on
// success, so a caller's defaults survive a bad text.
bool ParseLevel(const std::string& text, int& mode, int& level) {
    size_t slash = text.find('/');
    if (slash == std::string::npos) return false;
    std::string name = text.substr(0, slash);
    int found = -1;
    for (int m = 0; m < game::kGameModeCount; ++m)
        if (name == game::kGameModeNames[m]) found = m;
    int n = 0;
    if (found < 0 || !ParseNumber(text.substr(slash + 1), n) || n < 1) return false;
    mode = found;
    level = n;
    return true;
}

// Goes through the words from left to right. A repeated option overwrites its earlier value, so in
// `--seed 1 --seed 2` the 2 counts. Each failing branch fills the error string before it returns
// nothing.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    Options o;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // After "--" every word is an argument, so a saved text may start with dashes.
        if (optionsEnded) {
            o.command.push_back(a);
            continue;
        }
        // Reached only for the first "--". Later ones are caught by the test above and kept as
        // ordinary arguments.
        if (a == "--") {
            optionsEnded = true;
            continue;
        }
        // A value is never empty and never another option: `--scene --headless` is a
        // forgotten value, not a scene named "--headless".
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            const std::string& next = args[i + 1];
            if (next.empty()) {
                error = a + " needs a value, not an empty word";
                return false;
            }
            // Only words of three or more characters starting with two dashes are refused. A
            // negative number such as "-5" gets through, so the option's own range check can
            // answer it with a clearer message.
            if (next.size() > 2 && next.rfind("--", 0) == 0) {
                error = a + " needs a value, not the option " + next;
                return false;
            }
            // Moving the index on here consumes the value, so the loop doesn't read it again as an
            // option or a sub-command word. The reference to the option's name stays good, since
            // the vector itself doesn't change.
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless")
            o.headless = true;
        else if (a == "--digest")
            o.digest = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--version")
            o.version = true;
        else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--content") {
            if (!value(o.contentDir)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--audio-out") {
            if (!value(o.audioOut)) return std::nullopt;
        } else if (a == "--remote-config") {
            if (!value(o.remoteConfig)) return std::nullopt;
        } else if (a == "--script") {
            if (!value(o.script)) return std::nullopt;
        } else if (a == "--record") {
            if (!value(o.record)) return std::nullopt;
        } else if (a == "--frame-times") {
            if (!value(o.frameTimes)) return std::nullopt;
        } else if (a == "--level") {
            if (!value(v)) return std::nullopt;
            if (!ParseLevel(v, o.levelMode, o.levelNumber)) {
                // The mode names are spelled out by hand here, while ParseLevel matches against
                // kGameModeNames. A mode added or renamed there needs this text changed as well.
                error = "--level takes MODE/N (Block, Dungeon, Dig, Tower, Goblin, Sword or IQ, "
                        "and a level from 1), not " +
                        v;
                return std::nullopt;
            }
        } else if (a == "--ads" || a.rfind("--ads=", 0) == 0) {
            if (a == "--ads") {
                if (!value(o.adsMode)) return std::nullopt;
            } else {
                // The prefix "--ads=" is six characters long, so "--ads=slow" leaves "slow". A
                // bare "--ads=" leaves an empty mode, which the check below refuses.
                o.adsMode = a.substr(6);
            }
            if (o.adsMode != "fill" && o.adsMode != "nofill" && o.adsMode != "slow") {
                error = "--ads takes fill, nofill or slow";
                return std::nullopt;
            }
        } else if (a == "--log-level") {
            if (!value(o.logLevel)) return std::nullopt;
            if (o.logLevel != "debug" && o.logLevel != "warning" && o.logLevel != "error") {
                error = "--log-level takes debug, warning or error";
                return std::nullopt;
            }
        } else if (a == "--seconds") {
            double s;
            if (!value(v)) return std::nullopt;
            // from_chars also reads "nan" and "inf" as doubles. The negated comparison rejects
            // NaN, for which every ordering test is false, and isfinite rejects infinity. Zero is
            // accepted.
            if (!ParseNumber(v, s) || !(s >= 0) || !std::isfinite(s)) {
                error = "--seconds takes a number of seconds, not " + v;
                return std::nullopt;
            }
            o.seconds = s;
        } else if (a == "--frames") {
            long n;
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, n) || n < 0) {
                error = "--frames takes a whole number, not " + v;
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--monkey") {
            long n;
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, n) || n < 1) {
                error = "--monkey takes a number of attempts from 1, not " + v;
                return std::nullopt;
            }
            o.monkey = n;
        } else if (a == "--seed") {
            unsigned n;
            if (!value(v)) return std::nullopt;
            // No range test is needed: for an unsigned type from_chars accepts no minus sign, so
            // "-1" already fails to parse.
            if (!ParseNumber(v, n)) {
                error = "--seed takes a whole number, not " + v;
                return std::nullopt;
            }
            o.seed = n;
        } else if (a.size() > 2 && a.rfind("--", 0) == 0) {
            error = "unknown option " + a;
            return std::nullopt;
        } else {
            // Words with a single dash land here too, apart from -h, so `prefs set KEY int -5`
            // keeps its "-5" without needing "--" first.
            o.command.push_back(a);
        }
    }
    return o;
}

// Looks at the target first and at its folder only when the target doesn't exist. The answer
// describes the moment of the call, so opening the file later can still fail.
bool CanWriteOutput(const std::string& option, const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The overload with an error code reports trouble through the returned status instead of
    // throwing. A path that can't be examined counts as not existing below, and the folder checks
    // then decide.
    fs::file_status status = fs::status(path, ec);
    const std::string what = option + " " + path + ": ";
    if (status.type() == fs::file_type::directory) {
        error = what + "is a folder";
        return false;
    }
    if (fs::exists(status)) {
        if (access(path.c_str(), W_OK) != 0) {
            error = what + "the file may not be written";
            return false;
        }
        return true;
    }
    fs::path folder = fs::path(path).parent_path();
    // A bare name such as "shot.png" has an empty parent path, which means the current folder.
    // "out/shot.png" gives "out".
    if (folder.empty()) folder = ".";
    if (!fs::is_directory(folder, ec)) {
        error = what + "no folder " + folder.string();
        return false;
    }
    // Creating a new file adds an entry to the folder, so here the folder's write permission
    // matters, not the file's.
    if (access(folder.c_str(), W_OK) != 0) {
        error = what + "the folder " + folder.string() + " may not be written";
        return false;
    }
    return true;
}

// Returns a string literal, which lives as long as the program and must not be freed. The list is
// kept by hand, so a change to the options in ParseCommandLine has to be repeated here.
const char* UsageText() {
    return "usage: twinexit [options]\n"
           "       twinexit prefs list | get KEY | set KEY int|float|text VALUE | delete KEY | "
           "reset\n"
           "options:\n"
           "  --headless         no window and no audio; fixed frame time of 1/60 s\n"
           "  --scene PATH       start this scene or prefab (a path under content/, or a file);\n"
           "                     default: the loading scene, then the main scene\n"
           "  --level MODE/N     after the loading scene, straight into that level (IQ/2)\n"
           "  --seconds S        end a headless run after S seconds of frames\n"
           "  --frames N         end a headless run after N frames\n"
           "  --seed N           seed the random generator (default 1 headless)\n"
           "  --digest           print one hash of every object's state at the end\n"
           "  --screenshot FILE  write the next rendered frame as a PNG and go on\n"
           "  --data-dir DIR     keep saves and logs in DIR instead of the per-user folder\n"
           "  --content DIR      load content from DIR instead of the built-in folder\n"
           "  --log-level L      debug, warning or error (default debug)\n"
           "  --audio-out FILE   headless: write the sound of the run to a WAV file\n"
           "  --ads=MODE         simulated ad network: fill (default), nofill or slow\n"
           "  --remote-config F  read remote configuration values from this file\n"
           "  --script FILE      run a script of inputs and checks; exit 1 at a failed check\n"
           "  --record FILE      write this session's inputs as a script when it ends\n"
           "  --frame-times FILE write each frame's wall time and what it did, then the\n"
           "                     slowest frames\n"
           "  --monkey N         play N attempts of random input over every level, checking\n"
           "                     the game's invariants after each; exit 1 at a broken one\n"
           "  --                 the words after it are arguments, never options\n"
           "  --version, --help\n";
}

} // namespace app
