#pragma once

#include <string>
#include <vector>

namespace app {

// One line of an automation script, checked and taken apart by ScriptParser.
struct ScriptCommand {
    enum class Kind {
        Wait,    // seconds
        Frames,  // count
        Custom,  // a command the game registers (play MODE N): verb and words
        Click,   // path
        Press,   // path
        Release, // path
        Key,     // word: a key name
        Hold,    // word
        Unhold,  // word
        ExpectPref,
        ExpectText,     // path: a Text's text == or != textValue
        SetPref,        // key, value
        ExpectActive,   // path
        ExpectInactive, // path
        ExpectEvent,    // word: the event name
        Screenshot,     // path: the file
    };
    enum class Op { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };
    enum class ValueType { Int, Float, Text };

    Kind kind = Kind::Wait;
    int line = 0;
    std::string text; // the line as written, comment removed, for reports
    std::string verb;
    double seconds = 0;
    long count = 0;
    std::string path;
    std::string word;
    std::vector<std::string> words; // a custom command's words after the verb
    // expect pref TYPE KEY OP VALUE
    ValueType valueType = ValueType::Int;
    std::string key;
    Op op = Op::Equal;
    long intValue = 0;
    float floatValue = 0;
    std::string textValue;
};

} // namespace app
