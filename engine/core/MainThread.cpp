/*
 * Carries work from any thread to the main one through a queue under a mutex. RunPosted takes the
 * whole batch under the lock and runs it after releasing it, so work may call Post itself; what it
 * adds waits for the next RunPosted.
 */
#include "engine/core/MainThread.h"

#include "engine/core/Log.h"

#include <mutex>
#include <thread>
#include <vector>

namespace engine {

namespace {
std::mutex mutex;
std::vector<std::function<void()>> posted;
std::vector<std::function<void()>> running;
// Starts as the thread that initialises the globals, until BindToCurrentThread changes it.
std::thread::id mainId = std::this_thread::get_id();
} // namespace

void MainThread::Post(std::function<void()> work) {
    std::lock_guard lock(mutex);
    posted.push_back(std::move(work));
}

void MainThread::RunPosted() {
    {
        std::lock_guard lock(mutex);
        if (posted.empty()) return;
        running.swap(posted);
    }
    for (auto& work : running) {
        try {
            work();
        } catch (const std::exception& e) {
            Log::Error("posted work failed: ", e.what());
        }
    }
    running.clear();
}

bool MainThread::IsMainThread() {
    return std::this_thread::get_id() == mainId;
}

void MainThread::BindToCurrentThread() {
    mainId = std::this_thread::get_id();
}

} // namespace engine
