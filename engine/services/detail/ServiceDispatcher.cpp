/*
 * Runs delayed callbacks on a service thread in step with the frame. After queues a report in
 * pending; Input, once a frame, moves those that are due into batch, wakes Work and blocks until
 * the batch has run. One mutex guards the queues, the clock copy and the flags, and it is released
 * while reports run so that they can call After or Cancel.
 */
#include "engine/services/detail/ServiceDispatcher.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

namespace {
ServiceDispatcher* current = nullptr;
} // namespace

ServiceDispatcher::ServiceDispatcher() : engine(Engine::Current()) {
    pending.reserve(32);
    batch.reserve(32);
    now = Time::UnscaledNow();
    // Started after the clock and queues are set up, because Work begins using the shared members
    // at once.
    thread = std::thread([this] { Work(); });
    current = this;
}

ServiceDispatcher::~ServiceDispatcher() {
    {
        std::lock_guard lock(mutex);
        // Set under the mutex so the worker cannot miss it between testing its condition and going
        // to sleep. A batch already running finishes before join returns; reports still pending
        // are never run.
        stopping = true;
    }
    wake.notify_all();
    thread.join();
    if (current == this) current = nullptr;
}

ServiceDispatcher* ServiceDispatcher::Find() {
    Engine* e = Engine::Current();
    // The engine is compared too, so a dispatcher belonging to another engine is not handed out.
    return current && e && current->engine == e ? current : nullptr;
}

ServiceDispatcher* ServiceDispatcher::Get() {
    if (ServiceDispatcher* found = Find()) return found;
    Engine* e = Engine::Current();
    if (!e || !MainThread::IsMainThread()) return nullptr;
    auto made = std::make_unique<ServiceDispatcher>();
    ServiceDispatcher* raw = made.get();
    e->AdoptSystem(std::move(made));
    return raw;
}

void ServiceDispatcher::After(Owner owner, double seconds, std::function<void()> report) {
    std::lock_guard lock(mutex);
    // A negative delay counts as zero. The due time is measured from the frame's clock, not the
    // moment of the call, and the sequence number keeps reports with equal due times in the order
    // they were queued.
    pending.push_back({now + std::max(0.0, seconds), ++sequence, owner, std::move(report)});
}

void ServiceDispatcher::Cancel(Owner owner) {
    std::lock_guard lock(mutex);
    std::erase_if(pending, [owner](const Report& r) { return r.owner == owner; });
}

size_t ServiceDispatcher::Pending() const {
    std::lock_guard lock(mutex);
    return pending.size();
}

double ServiceDispatcher::Now() const {
    std::lock_guard lock(mutex);
    return now;
}

bool ServiceDispatcher::OnServiceThread() const {
    return std::this_thread::get_id() == thread.get_id();
}

void ServiceDispatcher::Input() {
    std::unique_lock lock(mutex);
    now = Time::UnscaledNow();
    // The small tolerance lets through a report whose summed due time was rounded slightly above
    // the frame's time.
    auto due = [this](const Report& r) { return r.due <= now + 1e-9; };
    if (std::none_of(pending.begin(), pending.end(), due)) return;
    for (auto it = pending.begin(); it != pending.end();) {
        if (due(*it)) {
            batch.push_back(std::move(*it));
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    std::stable_sort(batch.begin(), batch.end(), [](const Report& a, const Report& b) {
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    batchReady = true;
    wake.notify_all();
    // Waiting releases the mutex, which the worker needs. The calling thread stands still
    // meanwhile, so a report that waited for that thread would deadlock.
    done.wait(lock, [this] { return !batchReady; });
}

void ServiceDispatcher::Work() {
    std::unique_lock lock(mutex);
    while (true) {
        wake.wait(lock, [this] { return stopping || batchReady; });
        if (stopping) return;
        auto work = std::move(batch);
        batch.clear();
        lock.unlock(); // reports may schedule more
        for (Report& r : work) {
            // An exception leaving the thread function would end the program, and catching it per
            // report lets the rest of the batch run.
            try {
                r.run();
            } catch (const std::exception& e) {
                Log::Error("Service report failed: ", e.what());
            } catch (...) {
                Log::Error("Service report failed");
            }
        }
        // Captured objects are destroyed here while the mutex is free, so a destructor that calls
        // Cancel can still lock it.
        work.clear();
        lock.lock();
        batch = std::move(work); // keep the capacity
        batch.clear();
        batchReady = false;
        done.notify_all();
    }
}

} // namespace engine
