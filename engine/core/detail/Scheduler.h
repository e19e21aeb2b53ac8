#pragma once

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

#include <functional>
#include <vector>

namespace engine {

class Component;

// Runs the sequences and delayed calls of every component. The engine resumes each kind of
// wait at its place in the frame; a sequence stopped while it runs is dropped at its next wait.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    static Scheduler* Current();

    SequenceHandle Start(Component& owner, Sequence sequence);
    void Stop(SequenceHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(SequenceHandle handle) const;
    size_t RunningCount() const;

    void Invoke(Component& owner, std::function<void()> call, float delay, bool realTime);
    void CancelInvokes(const Component& owner);

    // Frame phases.
    void ResumeAfterPhysicsStep();
    void ResumeFrame();
    void RunDueInvokes();
    void ResumeEndOfFrame();

    // Drops everything (engine shutdown).
    void Clear();

private:
    struct Entry {
        Sequence::Handle handle;
        ObjectId owner;
        const char* ownerType = "";
        uint32_t generation = 1;
        bool live = false;
        bool running = false;
        bool cancelled = false;
    };
    struct DelayedCall {
        ObjectId owner;
        double due = 0;
        bool realTime = false;
        uint64_t frame = 0;
        uint64_t sequence = 0;
        std::function<void()> call;
    };

    bool Ready(const Entry& entry) const;
    void Resume(uint32_t slot);
    void Finish(uint32_t slot);
    template <typename Pred> void ResumeWhere(Pred pred);

    std::vector<Entry> entries;
    std::vector<uint32_t> freeSlots;
    std::vector<uint32_t> order; // live slots in start order
    bool compactOrder = false;
    std::vector<DelayedCall> calls;
    std::vector<DelayedCall> dueCalls;
    uint64_t callCount = 0;
};

} // namespace engine
