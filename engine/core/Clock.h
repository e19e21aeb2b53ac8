#pragma once

#include <chrono>

namespace engine {

// Where the engine's real time comes from: the system clock when playing, a clock moved by hand
// in tests and headless runs.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Seconds() const = 0;
};

class SystemClock : public Clock {
public:
    double Seconds() const override {
        using namespace std::chrono;
        return duration<double>(steady_clock::now() - start).count();
    }

private:
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

class ManualClock : public Clock {
public:
    double Seconds() const override { return now; }
    void Advance(double seconds) { now += seconds; }

private:
    double now = 0;
};

} // namespace engine
