#pragma once

#include "engine/core/MainThread.h"

#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace services_test {

using testing_support::ScratchDir;

using testing_support::ReadAll;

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
