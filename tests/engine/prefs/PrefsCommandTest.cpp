/*
 * Calls the prefs command in-process with lists of words and checks its status, output and error
 * text. The fixture points the data folder at a scratch folder, so the command and a store opened
 * directly work on the same prefs.db. Status 0 means success, 1 a missing key or a store that
 * cannot be opened, and 2 words the command cannot use.
 */
#include "ScratchDir.h"

#include "engine/prefs/DataDir.h"
#include "engine/prefs/PrefsCommand.h"
#include "engine/prefs/SqlitePrefStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace {

struct Result {
    int status;
    std::string out;
    std::string err;
};

class PrefsCommandTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(engine::DataDir::Set(dir.path)); }
    // The data folder is shared by the whole process, so it must not go on pointing at this test's
    // scratch folder.
    void TearDown() override { engine::DataDir::Set(""); }

    // Fresh streams for each call, so a result holds the text of that one command only.
    Result Run(const std::vector<std::string>& args) {
        std::ostringstream out, err;
        int status = engine::RunPrefsCommand(args, out, err);
        return {status, out.str(), err.str()};
    }

    prefs_test::ScratchDir dir;
    const std::string path = dir.File("prefs.db");
};

TEST_F(PrefsCommandTest, EditsAndShowsTheSameFileTheGameUses) {
    EXPECT_EQ(Run({"set", "Coin", "int", "-42"}).status, 0);
    EXPECT_EQ(Run({"set", "Volume", "float", "0.1"}).status, 0);
    EXPECT_EQ(Run({"set", "Name", "text", "Ann Lee"}).status, 0);
    EXPECT_EQ(Run({"set", "tab\tkey", "text", "line one\nline two"}).status, 0);
    EXPECT_EQ(Run({"set", "a'); DROP TABLE prefs;--", "text", "plain"}).status, 0);

    Result got = Run({"get", "Coin"});
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.out, "-42\n");
    EXPECT_EQ(got.err, "");
    // Enough digits to read back the very same float.
    got = Run({"get", "Volume"});
    EXPECT_EQ(got.out, "0.100000001\n");
    EXPECT_EQ(std::strtof(got.out.c_str(), nullptr), 0.1f);
    EXPECT_EQ(Run({"get", "Name"}).out, "Ann Lee\n");
    EXPECT_EQ(Run({"get", "a'); DROP TABLE prefs;--"}).out, "plain\n");

    // Keys sort by byte value, which puts capitals before small letters. Tabs separate the fields
    // and a newline ends the entry, so a tab in a key or a newline in a value is printed as a
    // backslash escape.
    EXPECT_EQ(Run({"list"}).out, "Coin\tint\t-42\n"
                                 "Name\ttext\tAnn Lee\n"
                                 "Volume\tfloat\t0.100000001\n"
                                 "a'); DROP TABLE prefs;--\ttext\tplain\n"
                                 "tab\\tkey\ttext\tline one\\nline two\n");

    // The game's store sees exactly what the command wrote.
    {
        // The block closes this store before the command opens the file again. Gem, written here,
        // must then be visible to the command.
        auto store = engine::SqlitePrefStore::Open(path);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetInt("Coin", 0), -42);
        EXPECT_EQ(store->GetFloat("Volume", 0.0f), 0.1f);
        EXPECT_EQ(store->GetString("tab\tkey"), "line one\nline two");
        store->SetInt("Gem", 9);
    }
    EXPECT_EQ(Run({"get", "Gem"}).out, "9\n");

    EXPECT_EQ(Run({"delete", "Coin"}).status, 0);
    Result missing = Run({"get", "Coin"});
    // Printing nothing and returning 1 sets a missing key apart from a key that holds empty text.
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    Result deleteMissing = Run({"delete", "Coin"});
    EXPECT_EQ(deleteMissing.status, 1);
    EXPECT_NE(deleteMissing.err.find("no key Coin"), std::string::npos);

    EXPECT_EQ(Run({"reset"}).status, 0);
    Result empty = Run({"list"});
    EXPECT_EQ(empty.status, 0);
    // Listing an empty store succeeds with no output, while getting a key from it fails.
    EXPECT_EQ(empty.out, "");
    EXPECT_EQ(Run({"get", "Name"}).status, 1);
}

TEST_F(PrefsCommandTest, BadWordsPrintTheUsageAndWriteNothing) {
    // A known value to start from: the listing at the end shows that none of the bad commands
    // changed it or added a key.
    ASSERT_EQ(Run({"set", "Coin", "int", "7"}).status, 0);
    // A number must fill the whole word and fit its type: 2147483648 is one above the largest
    // 32-bit int, and 1e40 is beyond the largest float, about 3.4e38.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"frobnicate"},
        {"get"},
        {"list", "extra"},
        {"delete", "Coin", "Gem"},
        {"set", "Coin", "int"},
        {"set", "Coin", "int", "12abc"},
        {"set", "Coin", "int", "2147483648"},
        {"set", "Coin", "int", " 5"},
        {"set", "Coin", "int", ""},
        {"set", "Coin", "int", "1.5"},
        {"set", "Coin", "float", "1.5x"},
        {"set", "Coin", "float", "1e40"},
        {"set", "Coin", "float", ""},
        {"set", "Coin", "bool", "1"},
    };
    for (const auto& args : bad) {
        // The brackets make empty words and spaces visible in a failure message, as in [set]
        // [Coin] [int] [ 5].
        std::string words;
        for (const auto& a : args)
            words += "[" + a + "] ";
        SCOPED_TRACE(words);
        Result r = Run(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("usage: twinexit prefs"), std::string::npos) << r.err;
    }
    EXPECT_EQ(Run({"list"}).out, "Coin\tint\t7\n");
}

TEST_F(PrefsCommandTest, AStoreThatCannotBeOpenedFailsInsteadOfWritingToMemory) {
    prefs_test::WriteAll(dir.File("file"), "x");
    // The data folder is now a regular file, so no prefs.db can be created inside it.
    engine::DataDir::Set(dir.File("file"));
    Result r = Run({"set", "Coin", "int", "1"});
    // Falling back to memory would report success for a value that is lost when the command ends.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot open"), std::string::npos) << r.err;
}

} // namespace
