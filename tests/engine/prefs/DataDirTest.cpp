#include "ScratchDir.h"

#include "engine/core/Log.h"
#include "engine/prefs/DataDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

class DataDirTest : public ::testing::Test {
protected:
    void TearDown() override { engine::DataDir::Set(""); }
    prefs_test::ScratchDir dir;
};

TEST_F(DataDirTest, AGivenFolderIsCreatedWithItsParentsAndUsedAsIs) {
    const std::string nested = dir.File("saves/player one");
    EXPECT_TRUE(engine::DataDir::Set(nested + "/"));
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    EXPECT_EQ(engine::DataDir::Get(), nested);
    EXPECT_EQ(engine::DataDir::File("prefs.db"), nested + "/prefs.db");
}

TEST_F(DataDirTest, AFolderThatCannotBeCreatedIsReportedAndStillUsed) {
    prefs_test::WriteAll(dir.File("file"), "x");
    engine::Log::BeginCapture();
    EXPECT_FALSE(engine::DataDir::Set(dir.File("file/sub")));
    EXPECT_NE(engine::Log::EndCapture().find("error: data dir: cannot create"), std::string::npos);
    EXPECT_EQ(engine::DataDir::Get(), dir.File("file/sub"));
}

TEST_F(DataDirTest, WithoutAFolderGivenThePerUserFolderIsUsed) {
    // Point the per-user data folder into the scratch folder, so the test leaves no trace in
    // the home folder. The choice is made once per run; no other test here makes it.
    ASSERT_EQ(setenv("XDG_DATA_HOME", dir.path.c_str(), 1), 0);
    engine::DataDir::Set("");
    const std::string path = engine::DataDir::Get();
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(path, dir.File("TwinExit/twinexit"));
    EXPECT_TRUE(std::filesystem::is_directory(path)) << path;
}

} // namespace
