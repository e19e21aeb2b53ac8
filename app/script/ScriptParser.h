#pragma once

#include "app/script/ScriptCommand.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// Reads an automation script: one command a line, blank lines and `#` comments skipped. Every
// line is checked before anything runs, so a typo on line 40 does not fail a long run at its end.
class ScriptParser {
public:
    struct Error {
        int line = 0;
        std::string message;
    };

    // The commands of a script text; on malformed lines, `errors` gets one entry per line (in
    // order) and the commands read so far are not to be run.
    static std::vector<ScriptCommand> Parse(std::string_view text, std::vector<Error>& errors);
    // The largest script file read: far beyond any written or recorded one.
    static constexpr std::size_t kMaxScriptBytes = std::size_t(16) << 20;
    // The same for a file; a file that cannot be read (missing, not a regular file, larger than
    // kMaxScriptBytes) is an error on line 0.
    static std::vector<ScriptCommand> ParseFile(const std::string& file,
                                                std::vector<Error>& errors);
    // "line 3: wait takes a number of seconds, not soon"
    static std::string Describe(const Error& error);
    // One line without its comment; false with `error` set when it is malformed.
    static bool ParseLine(std::string_view text, ScriptCommand& out, std::string& error);
};

} // namespace app
