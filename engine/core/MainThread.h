#pragma once

#include <functional>

namespace engine {

// Service clients report from their own threads; they post work here, and the engine runs it
// on the main thread once per frame (after Update), in the order it was posted.
class MainThread {
public:
    static void Post(std::function<void()> work);
    // Runs what has been posted so far; called by the engine.
    static void RunPosted();
    static bool IsMainThread();
    // The thread that calls this becomes the main thread (the engine's constructor does).
    static void BindToCurrentThread();
};

} // namespace engine
