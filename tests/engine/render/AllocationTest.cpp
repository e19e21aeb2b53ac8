/*
 * Builds one scene out of sprites, particles, a line, a trail, a sprite shape, lights and the
 * stats overlay, then checks that drawing it settles into frames with no counted allocation. Setup
 * and 240 warm-up frames come before counting starts, and the next 60 frames run the same step, so
 * whatever they allocate is a cost that recurs.
 */
#include "RenderFixture.h"
#include "support/AllocationCounter.h"

#include "engine/core/Transform.h"
#include "engine/render/Light2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteShapeRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/detail/DeveloperOverlay.h"

using namespace engine;

namespace {

class SteadyFrames : public render_testing::RenderFixture {};

TEST_F(SteadyFrames, DrawingAFullSceneAllocatesNothing) {
    for (int i = 0; i < 200; ++i) {
        SpriteRenderer* sr =
            AddSprite("Box", {0.8f, 0.5f, 0.2f, 1},
                      {-2.5f + (i % 20) * 0.25f, -4.5f + (i / 20) * 0.9f, 0}, 0.3f);
        // The periods 7 and 3 share no factor, so every sorting order meets every draw mode within
        // 21 sprites.
        sr->sortingOrder = i % 7;
        if (i % 3 == 1) sr->drawMode = SpriteDrawMode::Sliced, sr->size = {0.5f, 0.2f};
        if (i % 3 == 2) sr->drawMode = SpriteDrawMode::Tiled, sr->size = {0.7f, 0.3f};
    }
    for (int i = 0; i < 3; ++i) {
        auto* ps = GameObject::Create("Smoke")->AddComponent<ParticleSystem>();
        ps->transform->SetPosition({-1.5f + 1.5f * i, 0, 0});
        ps->rateOverTime = 60;
        ps->bursts = {{0.5f, 20, 2, 0.1f}};
        ps->gravityModifier = 0.2f;
        ps->maxParticles = 200;
    }
    auto* line = GameObject::Create("Beam")->AddComponent<LineRenderer>();
    line->SetPositionCount(4);
    for (int i = 0; i < 4; ++i)
        line->SetPosition(i, {-2.0f + i, 2.0f + (i % 2), 0});
    auto* trail = GameObject::Create("Arrow")->AddComponent<TrailRenderer>();
    auto* shape = GameObject::Create("Ground")->AddComponent<SpriteShapeRenderer>();
    shape->SetPoints({{-2, -5}, {2, -5}, {2, -4}, {-2, -4.5f}});
    auto profile = SpriteShapeProfile::Create("");
    profile->SetFill(Square({0.2f, 0.6f, 0.2f, 1}, 0.5f));
    shape->profile = profile;
    auto* global = GameObject::Create("Sun")->AddComponent<Light2D>();
    global->lightType = Light2DType::Global;
    global->intensity = 0.9f;
    GameObject::Create("Lamp")->AddComponent<Light2D>();
    DeveloperOverlay::Get(engine)->SetStatsShown(true);

    // Both movements wrap: the trail jumps from x 1.95 back to -2 every 80 steps, the line's point
    // from 2.49 back to 2 every 50. Warm-up has been through both jumps before steps 240 and 250
    // repeat them under the count.
    auto step = [&](int i) {
        trail->transform->SetPosition({-2 + 0.05f * float(i % 80), 3, 0});
        line->SetPosition(1, {-1, 2.0f + 0.01f * float(i % 50), 0});
        Frame();
    };
    for (int i = 0; i < 240; ++i) // long enough for every pool and list to reach its size
        step(i);
    testing_support::StartCountingAllocations();
    for (int i = 240; i < 300; ++i)
        step(i);
    EXPECT_EQ(testing_support::StopCountingAllocations(), 0);
    // Frames that drew nothing would also count zero, so the scene must prove it was drawn.
    EXPECT_GT(render->LastStats().triangles, 500);
}

} // namespace
