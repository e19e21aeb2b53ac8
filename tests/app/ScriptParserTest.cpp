/*
 * Feeds script text to the parser and checks the commands it returns and the errors it adds to the
 * caller's list. Lines meant to be valid go one at a time through ParseOne, mostly from tables of
 * cases; malformed ones are parsed together as one script to check their line numbers. All
 * commands share one struct, and the kind decides which fields carry meaning. The tables for
 * stored values therefore also check that the value fields a line does not use stay zero or empty.
 */
#include "app/script/ScriptParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using app::ScriptCommand;
using app::ScriptParser;
using Kind = ScriptCommand::Kind;

namespace {

// Parses a line that must yield exactly one command and no error. It uses EXPECT because gtest's
// ASSERT macros cannot be used in a function that returns a value; on failure the caller gets a
// default command, so nothing indexes an empty vector.
ScriptCommand ParseOne(const std::string& line) {
    std::vector<ScriptParser::Error> errors;
    auto commands = ScriptParser::Parse(line, errors);
    EXPECT_TRUE(errors.empty()) << line << ": " << (errors.empty() ? "" : errors[0].message);
    EXPECT_EQ(commands.size(), 1u) << line;
    return commands.empty() ? ScriptCommand{} : commands[0];
}

TEST(ScriptParserTest, ReadsEveryCommand) {
    struct Case {
        const char* line;
        Kind kind;
        std::string subject; // path, key name, event or file
    };
    // The odd spacing in the release case must be trimmed, and "Left Shift" shows that a key name
    // may hold a space. A "#" after a space starts a comment, while the one inside "home#1.png"
    // belongs to the file name.
    const Case cases[] = {
        {"wait 1.5", Kind::Wait, ""},
        {"frames 12", Kind::Frames, ""},
        {"play IQ 2", Kind::Custom, ""},
        {"click Canvas/Home/Play Button", Kind::Click, "Canvas/Home/Play Button"},
        {"press Canvas/Left", Kind::Press, "Canvas/Left"},
        {"release   Canvas/Left  ", Kind::Release, "Canvas/Left"},
        {"key Escape", Kind::Key, "Escape"},
        {"hold left", Kind::Hold, "left"},
        {"unhold PadA", Kind::Unhold, "PadA"},
        {"hold Left Shift", Kind::Hold, "Left Shift"},
        {"expect active Canvas/Result", Kind::ExpectActive, "Canvas/Result"},
        {"expect inactive Canvas/Result # closed by Next", Kind::ExpectInactive, "Canvas/Result"},
        {"expect event LEVEL_6_001", Kind::ExpectEvent, "LEVEL_6_001"},
        {"screenshot shots/home#1.png", Kind::Screenshot, "shots/home#1.png"},
    };
    for (const Case& c : cases) {
        ScriptCommand command = ParseOne(c.line);
        EXPECT_EQ(command.kind, c.kind) << c.line;
        // An empty subject means the kind has none to compare (wait, frames, play); the checks
        // after the loop read their own fields instead.
        if (!c.subject.empty()) {
            // Depending on the kind, the subject lands in path or in word, so word is read only
            // when path is empty.
            EXPECT_EQ(command.path.empty() ? command.word : command.path, c.subject) << c.line;
        }
    }
    EXPECT_DOUBLE_EQ(ParseOne("wait 1.5").seconds, 1.5);
    EXPECT_EQ(ParseOne("frames 12").count, 12);
    // The custom command keeps its first word as the verb and the rest as separate, unconverted
    // words, so the level number stays the text "2".
    ScriptCommand play = ParseOne("play IQ 2");
    EXPECT_EQ(play.verb, "play");
    EXPECT_EQ(play.words, (std::vector<std::string>{"IQ", "2"}));
    // A trailing comment is not part of the line shown in reports.
    EXPECT_EQ(ParseOne("key Escape   # back").text, "key Escape");
}

TEST(ScriptParserTest, ReadsPrefChecks) {
    using Op = ScriptCommand::Op;
    using Type = ScriptCommand::ValueType;
    struct Case {
        const char* line;
        Type type;
        std::string key;
        Op op;
        long intValue;
        float floatValue;
        std::string textValue;
    };
    // Numbers may carry a sign or an exponent: "+3" reads as 3 and "1e-3" as 0.001. Quotes are
    // stripped from a text, but the spaces within them stay, so " a " keeps three characters.
    const Case cases[] = {
        {"expect pref int Coins >= 100", Type::Int, "Coins", Op::GreaterEqual, 100, 0, ""},
        {"expect pref int Level_IQ == -1", Type::Int, "Level_IQ", Op::Equal, -1, 0, ""},
        {"expect pref float Volume < 0.5", Type::Float, "Volume", Op::Less, 0, 0.5f, ""},
        {"expect pref float Volume != 1e-3", Type::Float, "Volume", Op::NotEqual, 0, 1e-3f, ""},
        {"expect pref int A <= 3", Type::Int, "A", Op::LessEqual, 3, 0, ""},
        {"expect pref int A > +3", Type::Int, "A", Op::Greater, 3, 0, ""},
        // Texts run to the end of the line; quotes keep an empty text.
        {"expect pref text Stats_IQ == 3 1 0", Type::Text, "Stats_IQ", Op::Equal, 0, 0, "3 1 0"},
        {"expect pref text Name == \"\"", Type::Text, "Name", Op::Equal, 0, 0, ""},
        {"expect pref text Name != \" a \"", Type::Text, "Name", Op::NotEqual, 0, 0, " a "},
    };
    for (const Case& c : cases) {
        ScriptCommand command = ParseOne(c.line);
        EXPECT_EQ(command.kind, Kind::ExpectPref) << c.line;
        EXPECT_EQ(command.valueType, c.type) << c.line;
        EXPECT_EQ(command.key, c.key) << c.line;
        EXPECT_EQ(command.op, c.op) << c.line;
        EXPECT_EQ(command.intValue, c.intValue) << c.line;
        EXPECT_FLOAT_EQ(command.floatValue, c.floatValue) << c.line;
        EXPECT_EQ(command.textValue, c.textValue) << c.line;
    }
}

TEST(ScriptParserTest, ReadsTextChecksAndPrefWrites) {
    using Op = ScriptCommand::Op;
    using Type = ScriptCommand::ValueType;
    // A path may hold spaces and the value runs to the end of the line.
    ScriptCommand text = ParseOne("expect text Canvas/Home/Coin Counter/Amount == 1 200");
    EXPECT_EQ(text.kind, Kind::ExpectText);
    // The operator ends the path, which is how "Coin Counter" keeps its space without quotes.
    EXPECT_EQ(text.path, "Canvas/Home/Coin Counter/Amount");
    EXPECT_EQ(text.op, Op::Equal);
    EXPECT_EQ(text.textValue, "1 200");
    ScriptCommand differs = ParseOne("expect text Canvas/Label != \"\"");
    EXPECT_EQ(differs.op, Op::NotEqual);
    EXPECT_EQ(differs.textValue, "");

    struct Case {
        const char* line;
        Type type;
        std::string key;
        long intValue;
        float floatValue;
        std::string textValue;
    };
    // A write has no operator: the value follows the key directly, and a text again runs to the
    // end of the line, spaces included. That is why op is not compared below.
    const Case cases[] = {
        {"set pref int TotalUnlockedLevel_Block 13", Type::Int, "TotalUnlockedLevel_Block", 13, 0,
         ""},
        {"set pref int Heart -2", Type::Int, "Heart", -2, 0, ""},
        {"set pref float Volume 0.25", Type::Float, "Volume", 0, 0.25f, ""},
        {"set pref text LastRewardTime 2027-01-02 10:00:00", Type::Text, "LastRewardTime", 0, 0,
         "2027-01-02 10:00:00"},
    };
    for (const Case& c : cases) {
        ScriptCommand command = ParseOne(c.line);
        EXPECT_EQ(command.kind, Kind::SetPref) << c.line;
        EXPECT_EQ(command.valueType, c.type) << c.line;
        EXPECT_EQ(command.key, c.key) << c.line;
        EXPECT_EQ(command.intValue, c.intValue) << c.line;
        EXPECT_FLOAT_EQ(command.floatValue, c.floatValue) << c.line;
        EXPECT_EQ(command.textValue, c.textValue) << c.line;
    }
}

TEST(ScriptParserTest, ReportsEveryMalformedLineWithItsNumber) {
    // says is only a fragment of the expected message, so the wording around it may change without
    // breaking the case.
    struct Case {
        const char* line;
        const char* says;
    };
    // Being readable as a number is not enough: "wait -1" and "wait inf" are refused for their
    // value, and 9999999999 is refused because it exceeds what a 32-bit int holds (2147483647).
    // "expect text  == 3" has its operator but no path before it, so it gets a different message
    // from the line that lacks the operator.
    const Case cases[] = {
        {"wait", "wait takes a number of seconds"},
        {"wait soon", "not soon"},
        {"wait -1", "not -1"},
        {"wait inf", "not inf"},
        {"wait 1 2", "wait takes a number of seconds"},
        {"frames 1.5", "whole number"},
        {"frames -2", "whole number"},
        {"play IQ", "play takes a mode and a level number"},
        {"play IQ two", "play takes a mode and a level number"},
        {"click", "click needs a scene path"},
        {"key", "key needs a key name"},
        {"key Escape Left", "no key is named Escape Left"},
        {"hold Sideways", "no key is named Sideways"},
        {"expect", "expect takes pref, text, active, inactive or event"},
        {"expect visible Canvas", "expect takes pref, text, active, inactive or event"},
        {"expect text Canvas/Label", "expect text takes a scene path, == or !="},
        {"expect text  == 3", "expect text needs a scene path"},
        {"set Coin 3", "set takes pref"},
        {"set pref int", "takes a key and a value"},
        {"set pref int Coin", "a whole number, not nothing"},
        {"set pref int Coin 9999999999", "out of range"},
        {"set pref bool Coin 1", "int, float or text, not bool"},
        {"expect event", "one event name"},
        {"expect pref bool A == 1", "int, float or text, not bool"},
        {"expect pref int A = 1", "one of == != < <= > >="},
        {"expect pref int A ==", "a whole number, not nothing"},
        {"expect pref int A == 1.5", "a whole number, not 1.5"},
        {"expect pref float A == nan", "a number, not nan"},
        {"screenshot", "needs a file name"},
        {"jump 3", "no command is named jump"},
    };
    // Each bad line sits between good ones, so its number is not its index.
    std::string script = "# a script\n\n";
    std::vector<int> lines;
    int line = 2;
    for (const Case& c : cases) {
        script += std::string(c.line) + "\nframes 1\n";
        lines.push_back(line + 1);
        line += 2;
    }
    std::vector<ScriptParser::Error> errors;
    ScriptParser::Parse(script, errors);
    // Must stop the test on a mismatch, since the loop uses each error's index to look up its case
    // and line. Equal counts also show that parsing goes on after a bad line, that each bad line
    // gives one error and that the good lines between them give none.
    ASSERT_EQ(errors.size(), std::size(cases));
    for (size_t i = 0; i < errors.size(); ++i) {
        EXPECT_EQ(errors[i].line, lines[i]) << cases[i].line;
        EXPECT_NE(errors[i].message.find(cases[i].says), std::string::npos)
            << cases[i].line << " -> " << errors[i].message;
        // The report names the line and shows it.
        std::string report = ScriptParser::Describe(errors[i]);
        // rfind with position 0 can match only at the very start, so this tests for a prefix: 0
        // when the report begins with it, npos otherwise.
        EXPECT_EQ(report.rfind("line " + std::to_string(lines[i]) + ": ", 0), 0u) << report;
        EXPECT_NE(report.find(cases[i].line), std::string::npos) << report;
    }
}

TEST(ScriptParserTest, SkipsCommentsAndBlankLinesAndKeepsLineNumbers) {
    std::vector<ScriptParser::Error> errors;
    auto commands =
        ScriptParser::Parse("# start\r\n\r\n   \n  # indented\nwait 1\r\n\tkey A", errors);
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].line, 5);
    EXPECT_EQ(commands[0].text, "wait 1");
    EXPECT_EQ(commands[1].line, 6);
    EXPECT_EQ(commands[1].text, "key A");
}

TEST(ScriptParserTest, AMissingFileIsAnError) {
    std::vector<ScriptParser::Error> errors;
    // A file that cannot be read is reported through the same error list as a malformed line, so a
    // caller has one place to look.
    ScriptParser::ParseFile(::testing::TempDir() + "no-such-script.txt", errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].message.find("cannot read"), std::string::npos);
}

} // namespace
