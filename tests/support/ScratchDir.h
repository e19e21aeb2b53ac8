/*
 * Gives a test a temporary folder that lives as long as its owning object, with helpers to read
 * and write whole files as raw bytes.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace testing_support {

// A fresh folder per test, removed with everything in it afterwards.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& prefix = "scratch") {
        std::string pattern = ::testing::TempDir() + prefix + "-XXXXXX";
        // mkdtemp replaces the X's in the buffer itself, so the pattern holds the real folder name
        // only after this call.
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed for " << pattern;
        path = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        // The error_code form reports failure without throwing, which matters inside a destructor.
        std::filesystem::remove_all(path, ec);
    }
    // A copy would delete the folder while the other object still uses it.
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    std::string File(const std::string& name) const { return path + "/" + name; }

    std::string path;
};

inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace testing_support
