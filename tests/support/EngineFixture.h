#pragma once

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <cmath>

namespace testing_support {

// A fresh engine per test, driven by hand at 60 frames a second.
class EngineFixture : public ::testing::Test {
protected:
    engine::ManualClock clock;
    engine::Engine engine{&clock};

    void Frame(double seconds = 1.0 / 60.0) {
        clock.Advance(seconds);
        engine.Tick();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    void Seconds(double s) { Frames(int(std::lround(s * 60.0))); }
};

} // namespace testing_support
