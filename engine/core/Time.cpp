/*
 * Keeps one shared set of clocks that game code reads through getters and the engine writes
 * through Mutable(). While inPhysicsStep is set, DeltaTime and Now answer from the fixed-step
 * fields, so the same calls work in both phases.
 */
#include "engine/core/Time.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
Time::State state;
}

float Time::DeltaTime() {
    return state.inPhysicsStep ? state.fixedDeltaTime : state.deltaTime;
}
float Time::UnscaledDeltaTime() {
    return state.unscaledDeltaTime;
}
float Time::FixedDeltaTime() {
    return state.fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    // The negated comparison also rejects NaN, which a plain `<=` test would let through.
    if (!(seconds > 0.0001f)) {
        Log::Warning("Time: ignoring fixed step ", seconds);
        return;
    }
    state.fixedDeltaTime = seconds;
}
float Time::TimeScale() {
    return state.timeScale;
}
void Time::SetTimeScale(float scale) {
    // Negated so that NaN is refused too; 0 passes.
    if (!(scale >= 0)) {
        Log::Warning("Time: ignoring time scale ", scale);
        return;
    }
    state.timeScale = scale;
}
double Time::Now() {
    return state.inPhysicsStep ? state.fixedTime : state.time;
}
double Time::UnscaledNow() {
    return state.unscaledTime;
}
double Time::RealNow() {
    return state.realTime;
}
uint64_t Time::FrameCount() {
    return state.frameCount;
}
uint64_t Time::PhysicsStepCount() {
    return state.physicsStepCount;
}
bool Time::InPhysicsStep() {
    return state.inPhysicsStep;
}
int Time::TargetFrameRate() {
    return state.targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    // Zero or a negative rate falls back to 60.
    state.targetFrameRate = fps > 0 ? fps : 60;
}
Time::State& Time::Mutable() {
    return state;
}
void Time::Reset() {
    state = State();
}

} // namespace engine
