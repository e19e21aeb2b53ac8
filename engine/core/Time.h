#pragma once

#include <cstdint>

namespace engine {

// The frame's clocks, read by game code and written by the engine each Tick. Game time is
// scaled and stops at time scale 0; unscaled time follows frames; real time follows the clock.
class Time {
public:
    // Seconds of game time this frame; the fixed step inside a physics step.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float TimeScale();
    static void SetTimeScale(float scale);
    // Game time since start; inside a physics step, that step's own time.
    static double Now();
    static double UnscaledNow();
    static double RealNow();
    static uint64_t FrameCount();
    static uint64_t PhysicsStepCount();
    static bool InPhysicsStep();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);

    struct State {
        float deltaTime = 0;
        float unscaledDeltaTime = 0;
        float fixedDeltaTime = 0.02f;
        float timeScale = 1;
        float maximumDeltaTime = 1.0f / 3.0f;
        double time = 0;
        double fixedTime = 0;
        double unscaledTime = 0;
        double realTime = 0;
        uint64_t frameCount = 0;
        uint64_t physicsStepCount = 0;
        bool inPhysicsStep = false;
        int targetFrameRate = 60;
        int maximumStepsPerFrame = 8;
    };
    // The engine's side: the state itself, and a reset for a new engine.
    static State& Mutable();
    static void Reset();
};

} // namespace engine
