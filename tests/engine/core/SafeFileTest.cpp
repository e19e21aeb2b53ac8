#include "engine/core/SafeFile.h"

#include "support/ChildProcess.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using testing_support::ReadAll;
using testing_support::RunInChild;
using testing_support::ScratchDir;
using testing_support::WriteAll;

class SafeFileTest : public ::testing::Test {
protected:
    ScratchDir dir{"safefile"};
};

// A FIFO, a folder or a device in a file's place is refused at once: opening a FIFO the usual
// way blocks until another program opens its other end, which never comes.
TEST_F(SafeFileTest, OnlyRegularFilesAreOpenedAndNothingBlocks) {
    const std::string fifo = dir.File("events.log");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const std::string folder = dir.File("folder");
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    for (const std::string& path : {fifo, folder, std::string("/dev/zero")}) {
        std::string error;
        EXPECT_FALSE(engine::ReadRegularFile(path, error)) << path;
        EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
        if (path == "/dev/zero") continue;
        EXPECT_EQ(engine::OpenToAppend(path, error), nullptr) << path;
        EXPECT_FALSE(error.empty()) << path;
        EXPECT_FALSE(engine::ReplaceFile(path, "text", error)) << path;
        EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    }
    // A missing file is no error: there is nothing yet.
    std::string error = "stale";
    EXPECT_FALSE(engine::ReadRegularFile(dir.File("missing"), error));
    EXPECT_EQ(error, "");
}

TEST_F(SafeFileTest, ReadsStopAtTheirBound) {
    WriteAll(dir.File("big"), std::string(5000, 'x'));
    std::string error;
    EXPECT_FALSE(engine::ReadRegularFile(dir.File("big"), error, 4096));
    EXPECT_NE(error.find("larger than 4096 bytes"), std::string::npos) << error;
    EXPECT_EQ(engine::ReadRegularFile(dir.File("big"), error, 5000)->size(), 5000u);
}

// The disk fills up while the new text is written: the old file stays whole and no temporary
// file is left beside it.
TEST_F(SafeFileTest, AReplacementThatDoesNotFitLeavesTheOldFile) {
    const std::string path = dir.File("notifications.json");
    WriteAll(path, "[old]");
    int status = RunInChild(
        [&] {
            std::string error;
            bool replaced = engine::ReplaceFile(path, std::string(100000, 'n'), error);
            return replaced ? 1 : error.find("cannot write") != std::string::npos ? 0 : 2;
        },
        {.maxFileBytes = 4096});
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadAll(path), "[old]");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    std::string error;
    ASSERT_TRUE(engine::ReplaceFile(path, "[new]", error)) << error;
    EXPECT_EQ(ReadAll(path), "[new]");
}

} // namespace
