/*
 * Runs coroutines and delayed calls on behalf of components. Awaiting records in the promise what
 * is waited for and a mark, the frame or step count at that moment; the Resume passes compare
 * these with the clocks in Time and continue the sequences that are ready, so Time has to be
 * advanced before a pass. Sequences live in reusable slots whose generation number makes old
 * handles stale. Delayed calls are kept apart and run in batches by RunDueInvokes.
 */
#include "engine/core/detail/Scheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

namespace {
Scheduler* current = nullptr;

void SetWait(Sequence::Handle h, WaitKind kind, double until, uint64_t mark) {
    auto& p = h.promise();
    p.wait = kind;
    p.until = until;
    p.mark = mark;
}
} // namespace

// Awaitables record what they wait for; the scheduler checks it at the matching phase.
void WaitSeconds::await_suspend(Sequence::Handle h) const noexcept {
    // Uses the state's time, which Ready compares with, because Now gives the step's own time
    // inside a physics step. Waiting 0.5 seconds at time 10 in frame 600 ends in the first pass
    // after frame 600 that finds the time at 10.5 or more.
    SetWait(h, WaitKind::Seconds, Time::Mutable().time + seconds, Time::FrameCount());
}
void WaitRealSeconds::await_suspend(Sequence::Handle h) const noexcept {
    SetWait(h, WaitKind::RealSeconds, Time::RealNow() + seconds, Time::FrameCount());
}
void NextFrame::await_suspend(Sequence::Handle h) const noexcept {
    SetWait(h, WaitKind::Frame, 0, Time::FrameCount());
}
void NextPhysicsStep::await_suspend(Sequence::Handle h) const noexcept {
    SetWait(h, WaitKind::PhysicsStep, 0, Time::PhysicsStepCount());
}
void EndOfFrame::await_suspend(Sequence::Handle h) const noexcept {
    SetWait(h, WaitKind::EndOfFrame, 0, Time::FrameCount());
}
void WaitUntil::await_suspend(Sequence::Handle h) noexcept {
    SetWait(h, WaitKind::Until, 0, Time::FrameCount());
    h.promise().condition = std::move(condition);
}
void WaitFor::await_suspend(Sequence::Handle h) const noexcept {
    SetWait(h, WaitKind::Sequence, 0, Time::FrameCount());
    h.promise().awaited = sequence;
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = other.handle;
        other.handle = {};
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle) handle.destroy();
}

bool SequenceHandle::IsRunning() const {
    return current && current->IsRunning(*this);
}

// Slot 0 is filled here and never handed out, so IsRunning can take it to mean no sequence.
Scheduler::Scheduler() : entries(1) {
    current = this;
    order.reserve(256);
    calls.reserve(64);
    dueCalls.reserve(64);
}

Scheduler::~Scheduler() {
    Clear();
    if (current == this) current = nullptr;
}

Scheduler* Scheduler::Current() {
    return current;
}

SequenceHandle Scheduler::Start(Component& owner, Sequence sequence) {
    Sequence::Handle handle = sequence.Release();
    if (!handle) return {};
    uint32_t slot;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(entries.size());
        entries.emplace_back();
    }
    Entry& e = entries[slot];
    e.handle = handle;
    e.owner = owner.Id();
    e.ownerType = owner.TypeName().c_str();
    e.live = true;
    e.running = false;
    e.cancelled = false;
    order.push_back(slot);
    // Made before Resume, which may grow entries and leave e dangling. If the body ends without
    // waiting, this handle is already stale and IsRunning gives false.
    SequenceHandle result{slot, e.generation};
    Resume(slot); // the body runs to its first wait now
    return result;
}

bool Scheduler::IsRunning(SequenceHandle handle) const {
    if (handle.slot == 0 || handle.slot >= entries.size()) return false;
    const Entry& e = entries[handle.slot];
    return e.live && !e.cancelled && e.generation == handle.generation;
}

size_t Scheduler::RunningCount() const {
    size_t n = 0;
    for (uint32_t slot : order)
        if (entries[slot].live && !entries[slot].cancelled) ++n;
    return n;
}

void Scheduler::Stop(SequenceHandle handle) {
    if (!IsRunning(handle)) return;
    Entry& e = entries[handle.slot];
    e.cancelled = true;
    // A sequence that stops itself runs on to its next wait; it is dropped there.
    if (!e.running) Finish(handle.slot);
}

// A pass does not check that the owner still exists, so its sequences go on until they end or are
// stopped.
void Scheduler::StopAll(const Component& owner) {
    ObjectId id = owner.Id();
    for (uint32_t slot : order) {
        Entry& e = entries[slot];
        if (e.live && e.owner == id && !e.cancelled) {
            e.cancelled = true;
            if (!e.running) Finish(slot);
        }
    }
}

void Scheduler::Finish(uint32_t slot) {
    Entry& e = entries[slot];
    if (!e.live) return;
    e.live = false;
    // Handles given out for this slot stop matching, even once the slot is used again.
    ++e.generation;
    Sequence::Handle h = e.handle;
    e.handle = {};
    freeSlots.push_back(slot);
    compactOrder = true;
    h.destroy(); // after the entry is gone, in case a destructor stops sequences itself
}

void Scheduler::Resume(uint32_t slot) {
    Entry& e = entries[slot];
    Sequence::Handle h = e.handle;
    h.promise().wait = WaitKind::None;
    h.promise().condition = nullptr;
    // While this is set, Stop and StopAll only mark the sequence, since a coroutine must not be
    // destroyed while it executes; the last line of this method then finishes it.
    entries[slot].running = true;
    h.resume();
    Entry& after = entries[slot]; // the vector may have grown while it ran
    after.running = false;
    if (h.promise().error) {
        try {
            std::rethrow_exception(h.promise().error);
        } catch (const std::exception& ex) {
            Log::Error(after.ownerType, " sequence failed: ", ex.what());
        } catch (...) {
            Log::Error(after.ownerType, " sequence failed");
        }
        h.promise().error = nullptr;
        Finish(slot);
        return;
    }
    if (h.done() || after.cancelled) Finish(slot);
}

bool Scheduler::Ready(const Entry& e) const {
    const auto& p = e.handle.promise();
    const Time::State& t = Time::Mutable();
    switch (p.wait) {
    case WaitKind::Frame:
        return t.frameCount > p.mark;
    case WaitKind::Seconds:
        return t.frameCount > p.mark && t.time >= p.until;
    case WaitKind::RealSeconds:
        return t.frameCount > p.mark && t.realTime >= p.until;
    case WaitKind::Until:
        if (t.frameCount <= p.mark) return false;
        try {
            return !p.condition || p.condition();
        } catch (const std::exception& ex) {
            Log::Error(e.ownerType, " sequence condition failed: ", ex.what());
            // Counts as met, so the sequence goes on instead of failing the same test every frame.
            return true;
        }
    case WaitKind::Sequence:
        // A stale handle counts as ended, so waiting for a finished sequence lasts only until a
        // later frame.
        return t.frameCount > p.mark && !IsRunning(p.awaited);
    default:
        return false;
    }
}

template <typename Pred> void Scheduler::ResumeWhere(Pred pred) {
    // Sequences started while resuming wait for the next pass.
    size_t count = order.size();
    for (size_t i = 0; i < count; ++i) {
        uint32_t slot = order[i];
        Entry& e = entries[slot];
        if (!e.live || e.cancelled || e.running) continue;
        if (pred(e)) Resume(slot);
    }
    if (compactOrder) {
        // Done only after the loop, as erasing earlier would shift the indexes it walks by.
        std::erase_if(order, [this](uint32_t slot) { return !entries[slot].live; });
        compactOrder = false;
    }
}

void Scheduler::ResumeAfterPhysicsStep() {
    uint64_t step = Time::PhysicsStepCount();
    ResumeWhere([step](const Entry& e) {
        auto& p = e.handle.promise();
        return p.wait == WaitKind::PhysicsStep && step > p.mark;
    });
}

void Scheduler::ResumeFrame() {
    ResumeWhere([this](const Entry& e) { return Ready(e); });
}

void Scheduler::ResumeEndOfFrame() {
    uint64_t frame = Time::FrameCount();
    ResumeWhere([frame](const Entry& e) {
        auto& p = e.handle.promise();
        // Equal counts are enough here, unlike in the other waits: one begun in frame 600 can end
        // with frame 600.
        return p.wait == WaitKind::EndOfFrame && frame >= p.mark;
    });
}

void Scheduler::Invoke(Component& owner, std::function<void()> call, float delay, bool realTime) {
    const Time::State& t = Time::Mutable();
    // Game time stands still at time scale 0, so only a real-time call can come due during such a
    // pause.
    double base = realTime ? t.realTime : t.time;
    calls.push_back(
        {owner.Id(), base + delay, realTime, t.frameCount, ++callCount, std::move(call)});
}

void Scheduler::CancelInvokes(const Component& owner) {
    ObjectId id = owner.Id();
    for (auto& c : calls)
        if (c.owner == id) c.call = nullptr;
}

void Scheduler::RunDueInvokes() {
    const Time::State& t = Time::Mutable();
    // Move due calls out first: a call may schedule or cancel others.
    for (size_t i = 0; i < calls.size();) {
        DelayedCall& c = calls[i];
        bool dead = !c.call || !Object::Find(c.owner);
        bool due = t.frameCount > c.frame && (c.realTime ? t.realTime : t.time) >= c.due;
        if (dead || due) {
            if (!dead) dueCalls.push_back(std::move(c));
            // Filling the gap with the last entry avoids shifting the rest but mixes the order,
            // hence the sort below. The index stays put so that the moved entry is checked next.
            calls[i] = std::move(calls.back());
            calls.pop_back();
        } else {
            ++i;
        }
    }
    // Keep the order they were due in, then the order they were made in.
    std::sort(dueCalls.begin(), dueCalls.end(), [](const DelayedCall& a, const DelayedCall& b) {
        // Two calls due at 2.0 and numbered 5 and 3 run as 3, then 5; one due at 1.9 runs before
        // both, even if numbered 9.
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    for (auto& c : dueCalls) {
        // Looked up again because an earlier call in this batch may have destroyed the owner. The
        // cast holds because Invoke takes the id from a Component.
        auto* owner = static_cast<Component*>(Object::Find(c.owner));
        if (!owner || owner->state.destroying) continue;
        try {
            c.call();
        } catch (const std::exception& ex) {
            Log::Error(owner->TypeName(), " delayed call failed: ", ex.what());
        } catch (...) {
            Log::Error(owner->TypeName(), " delayed call failed");
        }
    }
    dueCalls.clear();
}

// The entries and their generations stay, so handles from before do not match sequences that later
// take the same slots.
void Scheduler::Clear() {
    for (uint32_t slot : order)
        if (entries[slot].live) Finish(slot);
    order.clear();
    compactOrder = false;
    calls.clear();
}

} // namespace engine
