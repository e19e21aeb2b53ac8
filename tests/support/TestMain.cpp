#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests look at log lines through captures; echoing every expected error would bury the
    // real failures.
    engine::Log::SetEcho(std::getenv("TWINEXIT_LOG_ECHO") != nullptr);
    return RUN_ALL_TESTS();
}
