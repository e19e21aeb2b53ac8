#pragma once

#include "engine/core/EngineSystem.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class Engine;

// How the desktop's service clients report back: on a thread of their own, as the real clients
// of ad networks and analytics services do, so the game's handling of reports from another
// thread is exercised. Reports fall due on the engine's unscaled clock and are delivered at the
// start of the frame they fall due in; that frame waits until they have run, so a headless run
// still repeats exactly. A report made while reports run (a listener that loads the next ad)
// waits for the next frame.
class ServiceDispatcher : public EngineSystem {
public:
    // Before the input system: reports land before the frame's updates see anything.
    static constexpr int kOrder = -100;
    using Owner = const void*;

    ServiceDispatcher();
    ~ServiceDispatcher() override;

    // The running engine's dispatcher, made on first use on the main thread (the program makes
    // it at start-up); null without an engine, and from another thread before it exists.
    static ServiceDispatcher* Get();
    static ServiceDispatcher* Find();

    // Runs `report` on the service thread once `seconds` (unscaled) have passed. Thread-safe.
    void After(Owner owner, double seconds, std::function<void()> report);
    // Drops the owner's reports that have not run (a client being destroyed).
    void Cancel(Owner owner);
    size_t Pending() const;
    // The unscaled time reports are measured against (the current frame's).
    double Now() const;
    // Whether the caller is the service thread.
    bool OnServiceThread() const;

    int Order() const override { return kOrder; }
    void Input() override;

private:
    struct Report {
        double due;
        uint64_t sequence;
        Owner owner;
        std::function<void()> run;
    };
    void Work();

    Engine* engine = nullptr;
    mutable std::mutex mutex;
    std::condition_variable wake, done;
    std::vector<Report> pending;
    std::vector<Report> batch; // handed to the thread; it clears it when done
    double now = 0;
    uint64_t sequence = 0;
    bool stopping = false;
    bool batchReady = false;
    std::thread thread;
};

} // namespace engine
