/*
 * Exercises the easing curves on their own, then tweens running inside a live engine. The fixture
 * steps frames of a sixtieth of a second, so the tests count frames to reach an exact moment and
 * compare the target's value with the curve there. Most tweens move one shared object 10 units to
 * the right and bump one shared counter on completion, which shows whether a callback ran and how
 * often. The rest covers the ways a tween can end early, bad arguments and callbacks that throw.
 */
#include "support/EngineFixture.h"

#include "engine/anim/Easing.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

using engine::Ease;
using engine::GameObject;
using engine::Tween;
using engine::Tweens;
using engine::Vector3;

namespace {

class TweensTest : public testing_support::EngineFixture {
protected:
    // Members are initialised in the order they are declared, so go must stay above t, which reads
    // it.
    Tweens* tweens = Tweens::Get(engine);
    GameObject* go = GameObject::Create("Mover");
    engine::Transform* t = go->transform;
    int completed = 0;

    Tween MoveRight(float duration) {
        // A tween keeps one completion callback: a test that chains another OnComplete onto this
        // replaces the counting one.
        return tweens->Move(t, {10, 0, 0}, duration).OnComplete([this] { ++completed; });
    }
    float X() const { return t->Position().x; }
};

// Runs a sequence that waits for ever, so stopping it is visible.
class Waiter : public engine::Component {
public:
    engine::Sequence Wait() {
        for (;;)
            co_await engine::WaitSeconds(10);
    }
};

} // namespace

TEST(EasingTest, CurvesHaveTheirKnownValues) {
    struct Case {
        Ease ease;
        float t, value;
    };
    // The sine of 45 degrees, which the sine curves reach at half time.
    const float s = std::sqrt(0.5f);
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::OutQuad, 0.25f, 0.4375f},
        {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InSine, 0.5f, 1 - s},
        {Ease::OutSine, 0.5f, s},           {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(engine::Evaluate(c.ease, c.t), c.value, 1e-5f)
            << engine::EnumNames<Ease>::names[int(c.ease)] << " at " << c.t;
    // Every curve starts at 0 and lands exactly on 1, whatever it does between.
    for (int e = 0; e < engine::EnumNames<Ease>::count; ++e) {
        // Compared exactly, not within a tolerance: a tween must finish on its target value
        // itself. The loop casts plain integers, so it relies on the enum running from 0 without
        // gaps.
        EXPECT_EQ(engine::Evaluate(Ease(e), 0), 0.0f) << e;
        EXPECT_EQ(engine::Evaluate(Ease(e), 1), 1.0f) << e;
        EXPECT_EQ(engine::Evaluate(Ease(e), 2), 1.0f) << e; // clamped
    }
    // Back and elastic overshoot the end before settling.
    EXPECT_GT(engine::Evaluate(Ease::OutBack, 0.6f), 1.0f);
    EXPECT_LT(engine::Evaluate(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(engine::Evaluate(Ease::OutElastic, 0.1f), 1.0f);
}

TEST_F(TweensTest, MovesOverItsDurationAndCompletesOnce) {
    MoveRight(1).SetEase(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(X(), 2.5f, 1e-4f);
    Frames(15);
    EXPECT_NEAR(X(), 5.0f, 1e-4f);
    // This reaches frame 59, one short of the end, so the next check catches a tween that
    // completes early.
    Frames(29);
    EXPECT_EQ(completed, 0);
    Frame(); // one second after it was made
    EXPECT_FLOAT_EQ(X(), 10);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens->ActiveCount(), 0);
    Frames(10);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweensTest, TheDefaultEaseIsOutQuad) {
    Tween tween = MoveRight(1);
    Frames(30);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, so 7.5 of the 10 units.
    EXPECT_NEAR(X(), 7.5f, 1e-4f);
    EXPECT_TRUE(tween.IsActive());
}

TEST_F(TweensTest, AnUnscaledTweenRunsAtTimeScaleZeroWhileAScaledOneIsFrozen) {
    GameObject* other = GameObject::Create("Panel");
    tweens->Move(t, {10, 0, 0}, 1).SetEase(Ease::Linear);
    tweens->Move(other->transform, {10, 0, 0}, 1).SetEase(Ease::Linear).SetUnscaled();
    engine::Time::SetTimeScale(0);
    Frames(30);
    EXPECT_FLOAT_EQ(X(), 0);
    EXPECT_NEAR(other->transform->Position().x, 5, 1e-4f);
    engine::Time::SetTimeScale(1);
    // The scaled tween has now run for 30 frames and is half way. The unscaled one has run for all
    // 60 and is done.
    Frames(30);
    EXPECT_NEAR(X(), 5, 1e-4f);
    EXPECT_FLOAT_EQ(other->transform->Position().x, 10);
}

TEST_F(TweensTest, ADelayedTweenStartsFromWhereTheTargetIsWhenTheDelayEnds) {
    MoveRight(0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(15);
    EXPECT_FLOAT_EQ(X(), 0);
    // Moved while the delay is still running. The tween then goes from 6 to 10, so half way is 8;
    // a start taken when it was made would give 5.
    t->SetPosition({6, 0, 0});
    Frames(15); // the delay is over
    Frames(15);
    EXPECT_NEAR(X(), 8, 1e-4f);
    Frames(15);
    EXPECT_FLOAT_EQ(X(), 10);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweensTest, ATweenMadeDuringAFrameCountsFromTheNextFrame) {
    // Made from a completion callback, mid-frame: its one second starts after this frame.
    MoveRight(0.5f).SetEase(Ease::Linear).OnComplete([this] {
        // This replaces the counter set by MoveRight, so only the inner tween counts and the final
        // total is 1, not 2.
        tweens->Move(t, {0, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([this] { ++completed; });
    });
    Frames(30);
    EXPECT_FLOAT_EQ(X(), 10);
    Frames(30);
    // Exactly 30 of 60 frames, from 10 down to 0. Had the frame that made it counted too, X would
    // be about 4.83.
    EXPECT_NEAR(X(), 5, 1e-4f);
    Frames(30);
    EXPECT_FLOAT_EQ(X(), 0);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweensTest, KillByTargetEndsOrCompletesItsTweens) {
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    GameObject* bystander = GameObject::Create("Bystander");
    MoveRight(1).SetEase(Ease::Linear);
    tweens->Fade(sprite, 0, 1).OnComplete([this] { ++completed; });
    tweens->Scale(bystander->transform, {2, 2, 2}, 1);
    Frames(30);
    // Killing the object ends the tweens of its transform and of its components; not others.
    EXPECT_EQ(tweens->Kill(go), 2);
    Frames(30);
    EXPECT_NEAR(X(), 5, 1e-4f);
    EXPECT_LT(sprite->color.a, 1);
    EXPECT_GT(sprite->color.a, 0);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(tweens->ActiveCount(), 0); // the bystander's finished on its own
    EXPECT_FLOAT_EQ(bystander->transform->LocalScale().x, 2);

    // Completing: jumps to the end and calls back, once.
    MoveRight(1);
    tweens->Fade(sprite, 0, 1);
    Frame();
    EXPECT_EQ(tweens->Kill(t, true), 1); // by the transform: the fade stays
    EXPECT_FLOAT_EQ(X(), 10);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens->ActiveCount(), 1);
    // The fade had already run for one frame, so 60 more are enough to finish it. It has no
    // callback, and completed stays at 1.
    Frames(60);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(sprite->color.a, 0);

    // Through the handle.
    Tween handle = MoveRight(1);
    handle.Kill(true);
    EXPECT_FALSE(handle.IsActive());
    EXPECT_EQ(completed, 2);
    handle.Kill(true); // an ended tween ignores calls
    handle.SetEase(Ease::InQuad).SetDelay(1);
    EXPECT_EQ(completed, 2);
}

TEST_F(TweensTest, ADestroyedTargetEndsItsTweensSilently) {
    GameObject* owner = GameObject::Create("Owner");
    float value = 0;
    MoveRight(1);
    // A Float tween has no target of its own; the last argument names the object whose life it is
    // tied to.
    tweens
        ->Float(
            0, 1, 1, [&](float v) { value = v; }, owner)
        .OnComplete([this] { ++completed; });
    Frames(10);
    EXPECT_GT(value, 0);
    engine::Destroy(go);
    engine::Destroy(owner);
    // Both targets are gone by now, so t must not be used any more: the checks read only local
    // values and the fixture's counters.
    Frames(60);
    EXPECT_EQ(completed, 0);
    EXPECT_LT(value, 1);
    EXPECT_EQ(tweens->ActiveCount(), 0);
}

TEST_F(TweensTest, StoppingSequencesNeverEndsATween) {
    auto* waiter = go->AddComponent<Waiter>();
    waiter->StartSequence(waiter->Wait());
    MoveRight(1).SetEase(Ease::Linear);
    Frames(10);
    waiter->StopAllSequences();
    // Done with the tween 10 frames in; the 50 that follow complete its second. Tweens are run by
    // their own system and do not depend on the object being active.
    go->SetActive(false); // deactivating stops sequences for good; the tween goes on
    Frames(50);
    EXPECT_FLOAT_EQ(X(), 10);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweensTest, RotateTakesTheShorterWayAndRotateByTurnsFully) {
    t->SetLocalEulerAngles({0, 0, 350});
    // From 350 to 10 is 20 degrees forward or 340 back. Half way is 0 by the shorter way, but 180
    // by the longer.
    tweens->Rotate(t, 10, 1).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(std::fmod(t->LocalEulerAngles().z + 360, 360), 0, 1e-2f);
    Frames(30);
    EXPECT_NEAR(t->LocalEulerAngles().z, 10, 1e-2f);

    tweens->RotateBy(t, 720 + 90, 1).SetEase(Ease::Linear);
    Frames(15); // a quarter of 810 degrees: 202.5 past 10
    EXPECT_NEAR(t->LocalEulerAngles().z, 212.5f, 1e-2f);
    Frames(45);
    // 10 + 810 = 820, which is two full turns and 100 degrees.
    EXPECT_NEAR(t->LocalEulerAngles().z, 100, 1e-2f);
}

TEST_F(TweensTest, BadArgumentsAreLoggedAndHarmless) {
    engine::Log::BeginCapture();
    // With no target there is nothing to run, so the handle that comes back is inactive from the
    // start.
    Tween none = tweens->Move(nullptr, {1, 1, 1}, 1);
    // A negative or NaN duration is logged and treated as zero. Such a tween still waits for the
    // next frame to end, which leaves time for the OnComplete chained after Move to be set.
    Tween instant = MoveRight(-3);
    Tween nan = tweens->Scale(t, {2, 2, 2}, std::nanf(""));
    std::string log = engine::Log::EndCapture();
    EXPECT_FALSE(none.IsActive());
    EXPECT_NE(log.find("no target"), std::string::npos);
    EXPECT_NE(log.find("duration"), std::string::npos);
    Frame();
    EXPECT_FLOAT_EQ(X(), 10); // a zero duration ends on the first frame
    EXPECT_FLOAT_EQ(t->LocalScale().x, 2);
    EXPECT_FALSE(instant.IsActive());
    EXPECT_FALSE(nan.IsActive());
    EXPECT_EQ(completed, 1);
}

TEST_F(TweensTest, ACallbackThatThrowsIsLoggedAndTheOthersGoOn) {
    engine::Log::BeginCapture();
    MoveRight(0.5f).OnComplete([] { throw std::runtime_error("boom"); });
    // Made second and ending on the same frame as the throwing one, so its callback runs only if
    // the exception is caught for that tween alone.
    tweens->Float(0, 1, 0.5f, [](float) {}).OnComplete([this] { ++completed; });
    Frames(30);
    std::string log = engine::Log::EndCapture();
    EXPECT_NE(log.find("boom"), std::string::npos);
    EXPECT_EQ(completed, 1);
    // The tween whose callback threw is removed as well, so it cannot call back again on the next
    // frame.
    EXPECT_EQ(tweens->ActiveCount(), 0);
}
