/*
 * Runs coroutine sequences on components and advances the engine frame by frame to check when each
 * kind of wait resumes and what ends a sequence early. StartSequence runs a body to its first wait
 * at once, and later Frame or Frames calls resume it; the tests then read a counter, a phase or a
 * log to see how far it got. Delayed calls and physics steps are checked against scaled time in
 * the same way. The expected counts rest on a default frame of 1/60 s.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

using namespace engine;

namespace {

// Counts how far each of its routines got.
class Steps : public Component {
public:
    int reached = 0;
    SequenceHandle handle;
    // reached is 1 before the wait and 2 after it, so a test can tell a suspended body from a
    // resumed one; the next three methods keep the same pattern.
    Sequence Wait(float seconds) {
        reached = 1;
        co_await WaitSeconds(seconds);
        reached = 2;
    }
    Sequence WaitReal(float seconds) {
        reached = 1;
        co_await WaitRealSeconds(seconds);
        reached = 2;
    }
    Sequence WaitStep() {
        reached = 1;
        co_await NextPhysicsStep();
        reached = 2;
    }
    Sequence WaitFrame() {
        reached = 1;
        co_await NextFrame();
        reached = 2;
    }
    // Does not end on its own, so reached counts one for the start plus one for each frame it is
    // resumed in, until something stops it.
    Sequence Loop() {
        for (;;) {
            ++reached;
            co_await NextFrame();
        }
    }
};

class SequenceTest : public testing_support::EngineFixture {
protected:
    Steps* steps = nullptr;
    void SetUp() override {
        steps = GameObject::Create("host")->AddComponent<Steps>();
        Frame();
    }
};

enum class Wait { Seconds, RealSeconds, PhysicsStep, Frame };

struct WaitCase {
    const char* name;
    Wait wait;
    float timeScale;
    bool resumesWithinASecond;
};

class WaitKinds : public SequenceTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitKinds, ResumeOrFreezeByTimeScale) {
    const WaitCase& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    switch (c.wait) {
    case Wait::Seconds:
        steps->StartSequence(steps->Wait(0.5f));
        break;
    case Wait::RealSeconds:
        steps->StartSequence(steps->WaitReal(0.5f));
        break;
    case Wait::PhysicsStep:
        steps->StartSequence(steps->WaitStep());
        break;
    case Wait::Frame:
        steps->StartSequence(steps->WaitFrame());
        break;
    }
    EXPECT_EQ(steps->reached, 1) << "the body runs to its first wait at once";
    Frames(60);
    EXPECT_EQ(steps->reached, c.resumesWithinASecond ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Sequences, WaitKinds,
                         ::testing::Values(WaitCase{"seconds", Wait::Seconds, 1, true},
                                           WaitCase{"seconds", Wait::Seconds, 0, false},
                                           WaitCase{"real", Wait::RealSeconds, 0, true},
                                           WaitCase{"step", Wait::PhysicsStep, 1, true},
                                           WaitCase{"step", Wait::PhysicsStep, 0, false},
                                           WaitCase{"frame", Wait::Frame, 0, true}),
                         [](const auto& info) {
                             // GoogleTest needs unique names within a suite, so the suffix tells
                             // apart cases that share a name: the two seconds cases become
                             // seconds_running and seconds_frozen.
                             return std::string(info.param.name) +
                                    (info.param.timeScale == 0 ? "_frozen" : "_running");
                         });

TEST_F(SequenceTest, WaitOfSecondsCostsAtLeastOneFrameAndEndsOnTime) {
    steps->StartSequence(steps->Wait(0));
    EXPECT_EQ(steps->reached, 1);
    Frame();
    EXPECT_EQ(steps->reached, 2);

    steps->StartSequence(steps->Wait(0.5f));
    // 29 frames come to about 0.483 s, short of the half second, and 31 to about 0.517 s, just
    // past it.
    Frames(29);
    EXPECT_EQ(steps->reached, 1);
    Frames(2);
    EXPECT_EQ(steps->reached, 2);
}

TEST_F(SequenceTest, StopByHandleAndStopAll) {
    SequenceHandle h = steps->StartSequence(steps->Loop());
    Frames(3);
    EXPECT_EQ(steps->reached, 4);
    EXPECT_TRUE(h.IsRunning());
    steps->StopSequence(h);
    Frames(3);
    EXPECT_EQ(steps->reached, 4);

    steps->reached = 0;
    steps->StartSequence(steps->Loop());
    steps->StartSequence(steps->Loop());
    // Both loops have taken their first step, so reached is 2; had either survived, the two frames
    // below would have raised it.
    steps->StopAllSequences();
    Frames(2);
    EXPECT_EQ(steps->reached, 2);
}

// Stops every sequence of its own from inside one, then starts a successor in the same step.
class Relay : public Component {
public:
    std::vector<std::string> log;
    Sequence First() {
        log.push_back("first.begin");
        co_await NextFrame();
        StopAllSequences();
        log.push_back("first.after-stop"); // the step runs on to its next wait
        // Second is started after the stop and so is not covered by it; it logs second.begin at
        // once, before First reaches its next wait.
        StartSequence(Second());
        co_await NextFrame();
        log.push_back("first.never");
    }
    Sequence Second() {
        log.push_back("second.begin");
        co_await NextFrame();
        log.push_back("second.resumed");
    }
};

TEST_F(SequenceTest, StopAllFromInsideLetsTheStepFinishAndLaterStartsSurvive) {
    auto* relay = GameObject::Create("relay")->AddComponent<Relay>();
    relay->StartSequence(relay->First());
    // Frame 1 resumes First and starts Second, frame 2 resumes Second, and frames 2 and 3 would
    // also expose a First that was still alive.
    Frames(3);
    EXPECT_THAT(relay->log, ::testing::ElementsAre("first.begin", "first.after-stop",
                                                   "second.begin", "second.resumed"));
}

TEST_F(SequenceTest, DeactivationStopsForGoodButDisablingDoesNot) {
    steps->StartSequence(steps->Loop());
    steps->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(steps->reached, 3) << "a disabled component's sequences keep running";
    steps->SetEnabled(true);

    // Unlike disabling, this drops the sequences: activating the object again does not bring the
    // loop back, so reached stays at 3 and the scheduler holds none.
    steps->gameObject->SetActive(false);
    Frames(2);
    steps->gameObject->SetActive(true);
    Frames(2);
    EXPECT_EQ(steps->reached, 3);
    EXPECT_EQ(engine.GetScheduler().RunningCount(), 0u);

    steps->gameObject->SetActive(false);
    Log::BeginCapture();
    SequenceHandle refused = steps->StartSequence(steps->Loop());
    EXPECT_NE(Log::EndCapture().find("inactive"), std::string::npos);
    EXPECT_FALSE(refused.IsRunning());
}

TEST_F(SequenceTest, DelayedCallsSurviveStopAllAndDieWithTheirOwner) {
    int called = 0;
    steps->Invoke([&] { ++called; }, 0.5f);
    steps->StopAllSequences();
    Seconds(0.6);
    EXPECT_EQ(called, 1);

    Time::SetTimeScale(0);
    steps->Invoke([&] { ++called; }, 0.5f);
    steps->Invoke([&] { called += 10; }, 0.5f, true);
    Seconds(1);
    EXPECT_EQ(called, 11) << "only the real-time call runs at time scale 0";

    Time::SetTimeScale(1);
    steps->Invoke([&] { called += 100; }, 0.5f);
    // Two scaled calls are pending here, the one frozen above and the one just made; a total still
    // at 11 shows that both went with the object.
    Destroy(steps->gameObject);
    Seconds(1);
    EXPECT_EQ(called, 11);
}

TEST_F(SequenceTest, ConditionAndEndOfFrameWaits) {
    class Waiter : public Component {
    public:
        bool flag = false;
        int phase = 0;
        Sequence Run() {
            co_await WaitUntil([this] { return flag; });
            phase = 1;
            co_await EndOfFrame();
            phase = 2;
        }
    };
    auto* w = GameObject::Create("waiter")->AddComponent<Waiter>();
    w->StartSequence(w->Run());
    Frames(3);
    EXPECT_EQ(w->phase, 0);
    w->flag = true;
    // Within this one frame the condition is found true, phase becomes 1, and the end-of-frame
    // wait then takes it to 2.
    Frame();
    EXPECT_EQ(w->phase, 2) << "the end-of-frame wait resumes in the same frame";
}

TEST_F(SequenceTest, AnExceptionInASequenceEndsOnlyThatSequence) {
    class Faulty : public Component {
    public:
        Sequence Run() {
            co_await NextFrame();
            throw std::runtime_error("bad step");
        }
    };
    auto* f = GameObject::Create("faulty")->AddComponent<Faulty>();
    f->StartSequence(f->Run());
    // A healthy loop on another object runs beside the failing one: 1 at the start plus 2 frames
    // gives 3, so the throw did not disturb it.
    steps->StartSequence(steps->Loop());
    Log::BeginCapture();
    Frames(2);
    std::string log = Log::EndCapture();
    EXPECT_NE(log.find("bad step"), std::string::npos);
    EXPECT_EQ(steps->reached, 3);
}

TEST_F(SequenceTest, PhysicsStepsFollowTheAccumulator) {
    class Stepper : public Component {
    public:
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto* s = GameObject::Create("stepper")->AddComponent<Stepper>();
    Frame();
    // Steps taken during the first frame are discarded, so the count below covers exactly 60
    // frames: 1 s / 0.02 s = 50.
    s->steps = 0;
    Frames(60);
    EXPECT_EQ(s->steps, 50) << "0.02 s steps over one second";
    Frame(1.0); // a long stall is capped, not replayed
    // Replaying the whole stall would add another 50 steps; the cap on steps per frame bounds what
    // is added instead.
    EXPECT_LE(s->steps, 50 + Time::Mutable().maximumStepsPerFrame);
    Time::SetTimeScale(0);
    int before = s->steps;
    Frames(10);
    EXPECT_EQ(s->steps, before);
}

} // namespace
