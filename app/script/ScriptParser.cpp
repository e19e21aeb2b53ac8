/*
 * Turns script text into commands in two layers: Parse cuts the text into numbered lines, and
 * ParseLine reads a line's verb and lets the matching branch consume the rest. Words are taken off
 * the front of one shrinking view, so the order of the NextWord calls is the grammar. A branch
 * fills just the fields its kind uses, and a false return comes with a message in `error`. Key
 * names are looked up here, while a scene path need only be non-empty, since the scene is not
 * consulted.
 */
#include "app/script/ScriptParser.h"

#include <cstdint>

#include "engine/core/DateTime.h"
#include "engine/core/SafeFile.h"
#include "engine/input/KeyNames.h"

#include <charconv>
#include <cmath>

namespace app {

namespace {
using Kind = ScriptCommand::Kind;

// A carriage return counts as space, so a file with CRLF line ends leaves none stuck to a line's
// last word.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// The result is a view into the caller's characters and lives no longer than they do.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// A comment starts at a `#` that begins the line or follows a space, so a key such as "Level#2"
// or a file "shot#1.png" keeps its `#`.
std::string_view StripComment(std::string_view line) {
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || IsSpace(line[i - 1]))) return line.substr(0, i);
    return line;
}

// Takes the next word off the front of `rest`.
std::string_view NextWord(std::string_view& rest) {
    rest = Trim(rest);
    size_t end = 0;
    while (end < rest.size() && !IsSpace(rest[end]))
        ++end;
    std::string_view word = rest.substr(0, end);
    // Trimmed at both ends, so an empty `rest` means that no word is left; callers test for that,
    // and take `rest` itself as a path, key name or text.
    rest = Trim(rest.substr(end));
    return word;
}

// True only when the whole of `text` is one number that fits T. For a long, "12x" and "1.5" fail
// because from_chars stops before the end, and a value too large fails through `ec`.
template <typename T> bool ParseNumber(std::string_view text, T& out) {
    if (text.empty()) return false;
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars would take "inf" and "nan"; a script means a plain number.
        for (char c : text)
            if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' ||
                  c == 'e' || c == 'E'))
                return false;
    }
    // from_chars does not accept a leading plus, so "+5" is read as "5".
    if (text.front() == '+') text.remove_prefix(1);
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Whole words are compared, so "<" cannot match the start of "<=" and the order of the table does
// not matter. `op` is left alone when nothing matches.
bool ParseOp(std::string_view word, ScriptCommand::Op& op) {
    using Op = ScriptCommand::Op;
    static constexpr std::pair<std::string_view, Op> ops[] = {
        {"==", Op::Equal},     {"!=", Op::NotEqual}, {"<", Op::Less},
        {"<=", Op::LessEqual}, {">", Op::Greater},   {">=", Op::GreaterEqual}};
    for (const auto& [name, value] : ops)
        if (word == name) return op = value, true;
    return false;
}

// Takes off one outer pair of quotes; quotes inside stay, as there are no escapes. The size check
// keeps a lone quote from counting as both ends of a pair.
std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    return value;
}

// The message is a fragment that starts at "takes", for the caller to put "set pref " or "expect
// pref " in front of.
bool ParseValueType(std::string_view word, ScriptCommand::ValueType& type, std::string& error) {
    if (word == "int")
        type = ScriptCommand::ValueType::Int;
    else if (word == "float")
        type = ScriptCommand::ValueType::Float;
    else if (word == "text")
        type = ScriptCommand::ValueType::Text;
    else {
        error = "takes int, float or text, not " + (word.empty() ? "nothing" : std::string(word));
        return false;
    }
    return true;
}

// The value ending a pref line, of the command's type: a text is the rest of the line (it may
// hold spaces; quotes keep an empty text or edge spaces), a number one word.
bool ParseValue(std::string_view rest, ScriptCommand& c, std::string& error) {
    using Type = ScriptCommand::ValueType;
    if (c.valueType == Type::Text) {
        c.textValue = std::string(Unquote(rest));
        return true;
    }
    std::string_view value = NextWord(rest);
    // `rest` must be empty once the word is taken, so "300 400" is refused rather than read as
    // 300.
    bool ok = rest.empty() && (c.valueType == Type::Int ? ParseNumber(value, c.intValue)
                                                        : ParseNumber(value, c.floatValue) &&
                                                              std::isfinite(c.floatValue));
    if (!ok)
        error = std::string("needs ") + (c.valueType == Type::Int ? "a whole number" : "a number") +
                ", not " + (value.empty() ? "nothing" : std::string(value));
    return ok;
}
} // namespace

// Pass a fresh `c`: fields that a branch does not use are not reset. For "set pref int Coin 300"
// the words taken are set, pref, int and Coin, which leaves "300" for ParseValue.
bool ScriptParser::ParseLine(std::string_view text, ScriptCommand& c, std::string& error) {
    std::string_view rest = text;
    std::string verb(NextWord(rest));
    c.verb = verb;
    // The path is the whole rest of the line, so object names may hold spaces. The lambdas here
    // capture by reference and see `rest` and `verb` as they are at the call.
    auto needPath = [&](Kind kind) {
        c.kind = kind;
        c.path = std::string(rest);
        if (c.path.empty()) error = verb + " needs a scene path";
        return c.path.empty() ? false : true;
    };
    auto needKey = [&](Kind kind) {
        c.kind = kind;
        // The rest of the line: some key names hold a space ("Left Shift", "Page Up").
        c.word = std::string(rest);
        if (c.word.empty()) {
            error = verb + " needs a key name";
            return false;
        }
        if (engine::KeyNames::ToCode(c.word) == engine::KeyNames::kUnknown) {
            error = "no key is named " + c.word;
            return false;
        }
        return true;
    };
    // An empty view signals failure, with `error` set. That is unambiguous because a word that was
    // found is never empty.
    auto onlyWord = [&](const std::string& what) {
        std::string_view word = NextWord(rest);
        if (word.empty() || !rest.empty()) {
            error = verb + " takes " + what;
            return std::string_view{};
        }
        return word;
    };

    if (verb == "wait") {
        c.kind = Kind::Wait;
        std::string_view word = onlyWord("a number of seconds");
        if (word.empty()) return false;
        // Written as a negated >= so that a NaN would be refused as well as a negative number.
        if (!ParseNumber(word, c.seconds) || !(c.seconds >= 0) || !std::isfinite(c.seconds)) {
            error = "wait takes a number of seconds, not " + std::string(word);
            return false;
        }
        return true;
    }
    if (verb == "frames") {
        c.kind = Kind::Frames;
        std::string_view word = onlyWord("a whole number of frames");
        if (word.empty()) return false;
        if (!ParseNumber(word, c.count) || c.count < 0) {
            error = "frames takes a whole number of frames, not " + std::string(word);
            return false;
        }
        return true;
    }
    if (verb == "play") {
        c.kind = Kind::Custom;
        std::string mode(NextWord(rest));
        std::string level(NextWord(rest));
        long n = 0;
        // `n` just proves that the level is a whole number; the handler is given both words as
        // written.
        if (mode.empty() || level.empty() || !rest.empty() || !ParseNumber(level, n)) {
            error = "play takes a mode and a level number (play IQ 2)";
            return false;
        }
        c.words = {mode, level};
        return true;
    }
    if (verb == "clock") {
        c.kind = Kind::Custom;
        // The parsed date is used only as a check. The text goes on as a single word, including
        // the space between date and time.
        if (!engine::DateTime::Parse(rest)) {
            error = "clock takes a local date and time (clock 2026-03-09 23:59:00)";
            return false;
        }
        c.words = {std::string(rest)};
        return true;
    }
    if (verb == "click") return needPath(Kind::Click);
    if (verb == "press") return needPath(Kind::Press);
    if (verb == "release") return needPath(Kind::Release);
    if (verb == "key") return needKey(Kind::Key);
    if (verb == "hold") return needKey(Kind::Hold);
    if (verb == "unhold") return needKey(Kind::Unhold);
    if (verb == "screenshot") {
        c.kind = Kind::Screenshot;
        c.path = std::string(rest);
        if (c.path.empty()) error = "screenshot needs a file name";
        return !c.path.empty();
    }
    if (verb == "set") {
        c.kind = Kind::SetPref;
        // The three words are taken before the first is judged, so a line cut short still gets a
        // message: a bare "set pref" reports "not nothing" for its type.
        std::string what(NextWord(rest));
        std::string type(NextWord(rest));
        c.key = std::string(NextWord(rest));
        if (what != "pref") {
            error = "set takes pref (set pref int Coin 300)";
            return false;
        }
        if (!ParseValueType(type, c.valueType, error)) {
            error = "set pref " + error;
            return false;
        }
        if (c.key.empty()) {
            error = "set pref " + type + " takes a key and a value";
            return false;
        }
        if (!ParseValue(rest, c, error)) {
            error = "set pref " + type + " " + error;
            return false;
        }
        // A long may be wider than the 32 bits ScriptRunner stores, so 2147483647 passes and
        // 2147483648 is refused here. Where long has 32 bits, ParseNumber has already failed on
        // it.
        if (c.valueType == ScriptCommand::ValueType::Int &&
            (c.intValue < INT32_MIN || c.intValue > INT32_MAX)) {
            error = "set pref int: " + std::to_string(c.intValue) + " is out of range";
            return false;
        }
        return true;
    }
    if (verb != "expect") {
        error = verb.empty() ? "empty command" : "no command is named " + verb;
        return false;
    }

    std::string what(NextWord(rest));
    if (what == "active") return needPath(Kind::ExpectActive);
    if (what == "inactive") return needPath(Kind::ExpectInactive);
    if (what == "event") {
        c.kind = Kind::ExpectEvent;
        // onlyWord builds its message from `verb`, so this makes it read "expect event takes one
        // event name".
        verb = "expect event";
        std::string_view word = onlyWord("one event name");
        c.word = std::string(word);
        return !word.empty();
    }
    if (what == "text") {
        // The path runs to the operator, so object names may hold spaces; the value is the
        // rest of the line, quotes keeping an empty text or edge spaces.
        c.kind = Kind::ExpectText;
        // A space before the operator even when the path is missing, so that is what is said.
        std::string padded = " " + std::string(rest);
        std::string_view line = padded;
        size_t at = line.find(" == ");
        size_t other = line.find(" != ");
        // The leftmost operator splits the line, so the wanted text may contain the other one: "A
        // == x != y" compares the text at A with "x != y".
        if (other != std::string_view::npos && (at == std::string_view::npos || other < at))
            at = other;
        if (at == std::string_view::npos) {
            error = "expect text takes a scene path, == or != and a text";
            return false;
        }
        // For "Canvas/Score == 10" the padded line has `at` = 13: the path is what comes before
        // it, the operator sits at 14 and 15, and the value starts at 17.
        c.path = std::string(Trim(line.substr(0, at)));
        c.op =
            line.substr(at + 1, 2) == "==" ? ScriptCommand::Op::Equal : ScriptCommand::Op::NotEqual;
        // Trimmed before the quotes come off, so spaces inside the quotes survive.
        c.textValue = std::string(Unquote(Trim(line.substr(at + 4))));
        if (c.path.empty()) error = "expect text needs a scene path";
        return !c.path.empty();
    }
    if (what != "pref") {
        error = "expect takes pref, text, active, inactive or event";
        return false;
    }
    c.kind = Kind::ExpectPref;
    std::string type(NextWord(rest));
    c.key = std::string(NextWord(rest));
    std::string op(NextWord(rest));
    if (!ParseValueType(type, c.valueType, error)) {
        error = "expect pref " + error;
        return false;
    }
    // The operator must stand as a word of its own: in "expect pref int Coin >=300" the word
    // ">=300" matches none.
    if (c.key.empty() || !ParseOp(op, c.op)) {
        error = "expect pref " + type + " takes a key, one of == != < <= > >= and a value";
        return false;
    }
    if (!ParseValue(rest, c, error)) {
        error = "expect pref " + type + " " + error;
        return false;
    }
    return true;
}

// A malformed line does not stop the reading, so one pass reports them all. `errors` is added to,
// not cleared, so pass an empty list to judge this text alone.
std::vector<ScriptCommand> ScriptParser::Parse(std::string_view text, std::vector<Error>& errors) {
    std::vector<ScriptCommand> commands;
    int number = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a line break is still read: the find gives npos, the line takes all
        // that is left, and `text` becomes empty, which ends the loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Counted before blank lines are skipped, so the number matches what an editor shows.
        ++number;
        std::string_view body = Trim(StripComment(line));
        if (body.empty()) continue;
        ScriptCommand c;
        c.line = number;
        c.text = std::string(body);
        std::string error;
        if (ParseLine(body, c, error))
            commands.push_back(std::move(c));
        else
            errors.push_back({number, error + ": " + c.text});
    }
    return commands;
}

std::vector<ScriptCommand> ScriptParser::ParseFile(const std::string& file,
                                                   std::vector<Error>& errors) {
    // A folder or a device (/dev/zero) is no script; nor is a file too large to be one.
    std::string error;
    // No text and an empty `error` is reported as a missing file; other failures bring their own
    // reason.
    std::optional<std::string> text = engine::ReadRegularFile(file, error, kMaxScriptBytes);
    if (!text) {
        errors.push_back({0, "cannot read the script " + file +
                                 (error.empty() ? ": no such file" : ": " + error)});
        return {};
    }
    return Parse(*text, errors);
}

// Lines count from 1, so 0 marks an error about the file as a whole and gets no "line" prefix.
std::string ScriptParser::Describe(const Error& error) {
    if (error.line <= 0) return error.message;
    return "line " + std::to_string(error.line) + ": " + error.message;
}

} // namespace app
