/*
 * Checks that running tweens and skeleton animations make no heap allocations once their buffers
 * have grown. The test steps the two systems by hand instead of running engine frames, so the
 * count covers only their work. It sets up long-lived tweens and two skeletons, warms them up,
 * then counts over 600 steps that include animation changes. The closing checks make sure that the
 * work really went on during the count.
 */
#include "AnimTestSkeleton.h"
#include "support/AllocationCounter.h"
#include "support/EngineFixture.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

namespace {

class SteadyStateAllocationTest : public testing_support::EngineFixture {
protected:
    // One frame of the animation phase: tweens after Update, then the skeletons.
    void Step(engine::Tweens* tweens, engine::SkeletonAnimation* a, engine::SkeletonAnimation* b) {
        // AfterUpdate takes no time argument, so the global frame time is filled in first. The
        // skeletons are handed the same sixtieth of a second directly.
        engine::Time::State& t = engine::Time::Mutable();
        ++t.frameCount;
        t.deltaTime = t.unscaledDeltaTime = 1.0f / 60;
        tweens->AfterUpdate();
        a->Advance(1.0f / 60);
        b->Advance(1.0f / 60);
    }
};

} // namespace

TEST_F(SteadyStateAllocationTest, RunningTweensAndSkeletonsAllocateNothing) {
    auto data = anim_test::LoadTestSkeleton();
    engine::Tweens* tweens = engine::Tweens::Get(engine);
    float value = 0;
    for (int i = 0; i < 8; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Mover");
        auto* sprite = go->AddComponent<engine::SpriteRenderer>();
        // At 100 seconds these outlast the 720 steps, which cover only 12 seconds, so no tween
        // ends and 8 x 5 stay active.
        tweens->Move(go->transform, {10, 0, 0}, 100);
        tweens->Scale(go->transform, {2, 2, 1}, 100).SetEase(engine::Ease::OutElastic);
        tweens->RotateBy(go->transform, 3600, 100);
        tweens->Fade(sprite, 0, 100).SetUnscaled();
        tweens->Float(
            0, 1, 100, [&value](float v) { value = v; }, go);
    }
    auto make = [&] {
        auto* s = engine::GameObject::Create("Skeleton")->AddComponent<engine::SkeletonAnimation>();
        s->SetSkeletonData(data);
        s->SetDefaultMix(0.2f);
        return s;
    };
    engine::SkeletonAnimation* a = make();
    engine::SkeletonAnimation* b = make();
    int events = 0;
    a->onEvent.Add([&](const engine::AnimationEvent&) { ++events; });
    a->SetAnimation("beat", true); // events every half second
    b->SetAnimation("swing", true);
    for (int i = 0; i < 120; ++i) // warm up: buffers reach their working size
        Step(tweens, a, b);

    testing_support::StartCountingAllocations();
    for (int i = 0; i < 600; ++i) {
        // Every 1.5 seconds, from the first counted step on, so starting, queueing and mixing
        // animations are measured as well as plain playback.
        if (i % 90 == 0) { // queue and mix, as a hero does on landing
            b->SetAnimation("long", false);
            b->AddAnimation("swing", true, 0.5f);
        }
        Step(tweens, a, b);
    }
    // Counting stops before the other checks, so nothing they allocate is included.
    EXPECT_EQ(testing_support::StopCountingAllocations(), 0);
    // At two events a second, 12 seconds give about 24. A much lower number would mean the
    // animation was not really playing.
    EXPECT_GT(events, 20);
    EXPECT_EQ(tweens->ActiveCount(), 40);
}
