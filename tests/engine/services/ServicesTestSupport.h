#pragma once

#include "engine/core/MainThread.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace services_test {

// A fresh folder per test, removed with everything in it afterwards.
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = ::testing::TempDir() + "services-XXXXXX";
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
        path = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    std::string File(const std::string& name) const { return path + "/" + name; }
    std::string path;
};

inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteAll(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// What a client reported and on which thread, as a game's handler would see it: the report
// itself only notes it down and posts the handling to the main thread.
class Reports {
public:
    void Arrived(const std::string& what) {
        std::lock_guard lock(mutex);
        if (engine::MainThread::IsMainThread()) onMainThread.push_back(what);
        arrived.push_back(what);
        engine::MainThread::Post([this, what] {
            if (engine::MainThread::IsMainThread()) handled.push_back(what);
        });
    }
    void Clear() {
        std::lock_guard lock(mutex);
        arrived.clear();
        onMainThread.clear();
        handled.clear();
    }
    std::vector<std::string> Arrived() const {
        std::lock_guard lock(mutex);
        return arrived;
    }
    std::vector<std::string> onMainThread; // must stay empty
    std::vector<std::string> handled;      // main thread only

private:
    mutable std::mutex mutex;
    std::vector<std::string> arrived;
};

} // namespace services_test
