#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace engine {

// A running sequence's identity, kept by the component that started it.
struct SequenceHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;

    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    void Reset() { *this = {}; }
};

enum class WaitKind : uint8_t {
    None,
    Frame,
    Seconds,
    RealSeconds,
    PhysicsStep,
    EndOfFrame,
    Until,
    Sequence
};

// The return type of a timed routine: `Sequence DoBlink() { ...; co_await WaitSeconds(1); }`.
// Started through Component::StartSequence; the engine resumes it when its wait is over.
class Sequence {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0;  // game or real time to resume at
        uint64_t mark = 0; // frame or physics step the wait began in
        std::function<bool()> condition;
        SequenceHandle awaited;
        std::exception_ptr error;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence(Sequence&& other) noexcept : handle(other.handle) { other.handle = {}; }
    Sequence& operator=(Sequence&& other) noexcept;
    ~Sequence();

    // Hands the coroutine over to the scheduler.
    Handle Release() {
        Handle h = handle;
        handle = {};
        return h;
    }

private:
    explicit Sequence(Handle h) : handle(h) {}
    Handle handle;
};

namespace detail {
struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};
} // namespace detail

// Resumes on the first frame at least `seconds` of game time later (never in the same frame);
// frozen while the time scale is 0.
struct WaitSeconds : detail::WaitBase {
    explicit WaitSeconds(float s) : seconds(s) {}
    void await_suspend(Sequence::Handle h) const noexcept;
    float seconds;
};

// As WaitSeconds, in real time: unaffected by the time scale.
struct WaitRealSeconds : detail::WaitBase {
    explicit WaitRealSeconds(float s) : seconds(s) {}
    void await_suspend(Sequence::Handle h) const noexcept;
    float seconds;
};

// Resumes in the next frame, after its Update calls.
struct NextFrame : detail::WaitBase {
    void await_suspend(Sequence::Handle h) const noexcept;
};

// Resumes right after the next physics step (none run while the time scale is 0).
struct NextPhysicsStep : detail::WaitBase {
    void await_suspend(Sequence::Handle h) const noexcept;
};

// Resumes at the end of this frame, after rendering.
struct EndOfFrame : detail::WaitBase {
    void await_suspend(Sequence::Handle h) const noexcept;
};

// Polled once per frame from the next frame on; resumes when the condition holds.
struct WaitUntil : detail::WaitBase {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    void await_suspend(Sequence::Handle h) noexcept;
    std::function<bool()> condition;
};

// Resumes once another sequence has finished or was stopped.
struct WaitFor : detail::WaitBase {
    explicit WaitFor(SequenceHandle s) : sequence(s) {}
    void await_suspend(Sequence::Handle h) const noexcept;
    SequenceHandle sequence;
};

} // namespace engine
