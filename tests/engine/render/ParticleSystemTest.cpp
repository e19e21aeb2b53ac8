/*
 * Drives particle systems through emission, lifetime, drawing and collisions, and checks them by
 * their counts, their bounds and the pixels they leave. MakeSystem gives a quiet system with a
 * one-second cycle and no emission of its own, to which each test adds what it needs before Play,
 * Emit or Simulate. The collision tests put receivers on the emitter and on the objects hit, which
 * note the name of the other side. Two of them swap the collision query for a flat floor at y =
 * -1, and the last uses physics colliders.
 */
#include "RenderFixture.h"

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/IParticleCollisionReceiver.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/detail/ParticleCollision.h"

#include <string>
#include <vector>

using namespace engine;
using render_testing::Rgb;

namespace {

class Particles : public render_testing::RenderFixture {
protected:
    // Builds a system that emits nothing by itself: rate 0, no looping, room for 50 particles that
    // live 0.5 s. Tests that count or watch particles for longer must raise the lifetime.
    ParticleSystem* MakeSystem(bool play = false) {
        auto* go = GameObject::CreateDetached("Sparks");
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->playOnAwake = play;
        ps->looping = false;
        ps->duration = 1;
        ps->rateOverTime = 0;
        ps->startLifetimeMin = ps->startLifetimeMax = 0.5f;
        ps->maxParticles = 50;
        // Attached after the fields are set, so that the system wakes with the playOnAwake asked
        // for here.
        engine.AttachToScene(go, engine.ActiveScene());
        return ps;
    }
};

TEST_F(Particles, IsPlayingWhileEmittingOrWhileParticlesLive) {
    ParticleSystem* ps = MakeSystem();
    // Time 0, count 5, one cycle, interval 0: five particles as soon as the cycle starts.
    ps->bursts = {{0, 5, 1, 0}};
    EXPECT_FALSE(ps->IsPlaying());

    ps->Play();
    EXPECT_TRUE(ps->IsPlaying()) << "playing before the first particle";
    Frame();
    EXPECT_EQ(ps->ParticleCount(), 5);

    Seconds(1); // the one-second cycle is over; particles (0.5 s) are gone too
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying());

    // Stopped with particles in the air: still playing until the last one dies.
    ps->Play();
    Frame();
    ps->Stop();
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(ps->IsPlaying());
    // Longer than the 0.5 s lifetime, so the particles left by Stop have died.
    Seconds(0.6);
    EXPECT_FALSE(ps->IsPlaying());

    // Clear ends it at once; stop-and-clear too.
    ps->Play();
    Frame();
    ps->Stop();
    ps->Clear();
    EXPECT_FALSE(ps->IsPlaying());
    ps->Play();
    Frame();
    ps->Stop(true, ParticleStop::StopEmittingAndClear);
    EXPECT_FALSE(ps->IsPlaying());
}

// Play must come before Simulate, which then runs the given seconds in one call, without drawn
// frames between.
TEST_F(Particles, RateBurstsAndLoopingEmitTheRightCounts) {
    struct Case {
        const char* what;
        float rate;
        std::vector<ParticleBurst> bursts;
        bool looping;
        float seconds;
        int expected;
    };
    // The sums: 20 x 0.5 = 10 by rate; 4 particles at 0.1, 0.2 and 0.3 s make 12; a 0.1 s loop run
    // for 0.35 s starts at 0, 0.1, 0.2 and 0.3 s, so 3 x 4 = 12.
    const Case cases[] = {
        {"rate 20 for half a second", 20, {}, false, 0.5f, 10},
        {"burst with three cycles", 0, {{0.1f, 4, 3, 0.1f}}, false, 0.5f, 12},
        {"looping burst fires each cycle", 0, {{0, 3, 1, 0}}, true, 0.35f, 3 * 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleSystem* ps = MakeSystem();
        ps->rateOverTime = c.rate;
        ps->bursts = c.bursts;
        ps->looping = c.looping;
        ps->duration = c.looping ? 0.1f : 1;
        ps->startLifetimeMin = ps->startLifetimeMax = 10; // none die during the count
        ps->Play();
        ps->Simulate(c.seconds);
        EXPECT_EQ(ps->ParticleCount(), c.expected);
        Destroy(ps->gameObject);
        Frame();
    }
}

// Emit is the one source here, as the rate is 0 and there are no bursts. Of the 500 asked for, the
// 50 that maxParticles allows are made and the rest are dropped.
TEST_F(Particles, PoolNeverGrowsPastItsCapacity) {
    ParticleSystem* ps = MakeSystem();
    ps->startLifetimeMin = ps->startLifetimeMax = 10;
    ps->Play();
    ps->Emit(500);
    EXPECT_EQ(ps->ParticleCount(), 50);
    EXPECT_EQ(ps->Capacity(), 50);
}

// Without an argument Play and Stop pass on to systems on child objects; Play(false) starts the
// parent alone, so the child stays as Stop left it.
TEST_F(Particles, PlayAndStopReachChildSystems) {
    ParticleSystem* parent = MakeSystem();
    auto* child = GameObject::Create("Child", parent->transform)->AddComponent<ParticleSystem>();
    child->playOnAwake = false;
    parent->Play();
    EXPECT_TRUE(child->IsEmitting());
    parent->Stop();
    EXPECT_FALSE(child->IsEmitting());
    parent->Play(false);
    EXPECT_FALSE(child->IsEmitting());
}

TEST_F(Particles, PlayOnAwakeRestartsEachTimeTheObjectIsShown) {
    ParticleSystem* ps = MakeSystem(true);
    EXPECT_TRUE(ps->IsEmitting());
    // Past the one-second cycle, so emission has ended by itself before the object is hidden and
    // shown.
    Seconds(1.2);
    EXPECT_FALSE(ps->IsEmitting());
    ps->gameObject->SetActive(false);
    ps->gameObject->SetActive(true);
    EXPECT_TRUE(ps->IsEmitting());
}

TEST_F(Particles, ParticlesDrawAndFallWithGravity) {
    ParticleSystem* ps = MakeSystem();
    ps->startColor = ps->startColorMax = {1, 1, 0, 1};
    ps->startSpeedMin = ps->startSpeedMax = 0;
    ps->startSizeMin = ps->startSizeMax = 0.5f;
    ps->startLifetimeMin = ps->startLifetimeMax = 10;
    ps->gravityModifier = 1;
    ps->shape = ParticleShape::Point;
    ps->Emit(1);
    Frame();
    Rgb c = Pixel(270, 480);
    EXPECT_GT(c.r, 200);
    EXPECT_GT(c.g, 200);
    Seconds(0.5); // about 1.2 units down by now
    EXPECT_EQ(Pixel(270, 480), render_testing::kBackground);
}

TEST_F(Particles, EmitFromASpritesShapeStartsThemOnTheSprite) {
    SpriteRenderer* area = AddSprite("Gift box", {1, 1, 1, 1}, {2, 1, 0}, 1);
    area->transform->SetLocalScale({2, 1, 1}); // x from 1 to 3, y from 0.5 to 1.5
    area->SetEnabled(false);                   // the shape counts, not whether it shows
    ParticleSystem* ps = MakeSystem();
    ps->simulationSpace = ParticleSpace::World;
    ps->startSpeedMin = ps->startSpeedMax = 0;
    // Half of this size is 0.005, so the 0.01 of slack in the bounds checks below covers what a
    // particle on the very edge sticks out.
    ps->startSizeMin = ps->startSizeMax = 0.01f;
    ps->startLifetimeMin = ps->startLifetimeMax = 10;
    ps->SetShapeSprite(area);
    ps->Emit(40);
    Frame();
    Rect b = ps->renderState.bounds;
    EXPECT_GE(b.x, 1 - 0.01f);
    EXPECT_LE(b.XMax(), 3 + 0.01f);
    EXPECT_GE(b.y, 0.5f - 0.01f);
    EXPECT_LE(b.YMax(), 1.5f + 0.01f);
    EXPECT_GT(b.width, 1.0f) << "spread over the shape, not heaped on one point";
}

// A burst can be written as a record with named fields or as a list in the order time, count. A
// plain string is refused with false.
TEST_F(Particles, BurstsReadFromContentValues) {
    ParticleBurst burst;
    ASSERT_TRUE(ValueTraits<ParticleBurst>::FromValue(
        Value(ValueRecord{{"time", 0.5}, {"count", 12}, {"cycles", 3}, {"interval", 0.2}}), burst));
    EXPECT_FLOAT_EQ(burst.time, 0.5f);
    EXPECT_EQ(burst.count, 12);
    EXPECT_EQ(burst.cycles, 3);
    ASSERT_TRUE(
        ValueTraits<ParticleBurst>::FromValue(Value(ValueList{Value(0.0), Value(4)}), burst));
    EXPECT_EQ(burst.count, 4);
    EXPECT_FALSE(ValueTraits<ParticleBurst>::FromValue(Value("lots"), burst));
}

// ---- collisions ----

class Receiver : public Component, public IParticleCollisionReceiver {
public:
    // One entry per call, so the size is also the number of messages received.
    std::vector<std::string> from;
    void OnParticleCollision(GameObject& other) override { from.push_back(other.name); }
};

// A floor at y = -1 belonging to `floorObject`.
GameObject* floorObject = nullptr;
// Stands in for the collider search: reports a hit when the step from a to b goes down through y =
// -1 and the floor's layer is in the mask. A step that starts exactly on the floor and goes below
// still hits, so a resting particle is held up; a step along the floor does not.
bool FloorQuery(Vector2 a, Vector2 b, uint32_t mask, ParticleHit& hit) {
    if (!floorObject || !(mask & Layers::Mask(floorObject->layer))) return false;
    if (!(a.y >= -1 && b.y < -1)) return false;
    // The part of the step done at the floor: from y = -0.9 to -1.1 it is 0.1 / 0.2 = 0.5, the
    // midpoint. The test above makes a.y greater than b.y, so the divisor is above zero.
    float t = (a.y + 1) / (a.y - b.y);
    hit = {floorObject, a + (b - a) * t, {0, 1}, t};
    return true;
}

class ParticleCollisions : public Particles {
protected:
    // Particles that drop straight down from the emitter's point, hitting colliders, living 5 s.
    ParticleSystem* MakeFalling(float gravity) {
        ParticleSystem* ps = MakeSystem();
        ps->collision = true;
        ps->shape = ParticleShape::Point;
        ps->startSpeedMin = ps->startSpeedMax = 0;
        ps->gravityModifier = gravity;
        ps->startLifetimeMin = ps->startLifetimeMax = 5;
        return ps;
    }
    void TearDown() override {
        // The query and floorObject live outside the fixture, so without this reset they would
        // carry over into the next test.
        ParticleCollision::SetQuery(nullptr);
        floorObject = nullptr;
    }
};

TEST_F(ParticleCollisions, HitsTellTheHitObjectAndTheEmitterOncePerFrame) {
    ParticleCollision::SetQuery(&FloorQuery);
    auto* floor = GameObject::Create("Floor");
    floorObject = floor;
    auto* hitSide = floor->AddComponent<Receiver>();
    ParticleSystem* ps = MakeFalling(3);
    ps->gameObject->name = "Flame";
    auto* emitterSide = ps->gameObject->AddComponent<Receiver>();
    // No bounce, so the particles come to rest on the floor and keep touching it frame after
    // frame.
    ps->bounce = 0;
    ps->Emit(10);
    Seconds(0.6);
    ASSERT_FALSE(hitSide->from.empty());
    EXPECT_EQ(hitSide->from.front(), "Flame");
    EXPECT_EQ(emitterSide->from.front(), "Floor");
    // 0.6 s is 36 frames at 60 a second. Ten particles fall together, so a message for each
    // particle would soon pass this limit.
    EXPECT_LE(hitSide->from.size(), 36u) << "one message per frame at most";

    // Particles rest on the floor (y = -1, pixel row 576), not below it.
    Frames(10);
    EXPECT_GT(Pixel(270, 572).r, 200);
    EXPECT_EQ(Pixel(270, 610), render_testing::kBackground);

    // Off: they fall through without a word.
    hitSide->from.clear();
    // The particles already lying there lose their floor too; they live 5 s, so they are still
    // around to report a hit if one were made.
    ps->collision = false;
    ps->Emit(5);
    Seconds(1);
    EXPECT_TRUE(hitSide->from.empty());
}

TEST_F(ParticleCollisions, LayersOutsideTheMaskAreIgnored) {
    ParticleCollision::SetQuery(&FloorQuery);
    auto* floor = GameObject::Create("Floor");
    floor->layer = 3;
    floorObject = floor;
    auto* hitSide = floor->AddComponent<Receiver>();
    ParticleSystem* ps = MakeFalling(3);
    // Every layer but the floor's; FloorQuery then finds no common bit and returns false.
    ps->collidesWith = ~Layers::Mask(3);
    ps->Emit(3);
    Seconds(1);
    EXPECT_TRUE(hitSide->from.empty());
}

TEST_F(ParticleCollisions, RealCollidersStopParticlesAndTriggersLetThemThrough) {
    // Uses the physics world: a solid box and, above it, a trigger area.
    auto* floor = GameObject::Create("Floor");
    floor->transform->SetPosition({0, -2, 0});
    // Centred at y = -2 and 1 high, so the box spans -2.5 to -1.5. The trigger spans -1.25 to
    // -0.75, and the particles must cross it before they reach the box.
    floor->AddComponent<BoxCollider2D>()->SetSize({4, 1});
    auto* hitSide = floor->AddComponent<Receiver>();
    auto* area = GameObject::Create("Area");
    area->transform->SetPosition({0, -1, 0});
    auto* trigger = area->AddComponent<BoxCollider2D>();
    trigger->SetSize({4, 0.5f});
    trigger->SetIsTrigger(true);
    auto* areaSide = area->AddComponent<Receiver>();

    ParticleSystem* ps = MakeFalling(2);
    ps->gameObject->name = "Flame thrower";
    ps->bounce = 0;
    ps->Emit(5);
    Seconds(1);
    ASSERT_FALSE(hitSide->from.empty());
    EXPECT_EQ(hitSide->from.front(), "Flame thrower");
    EXPECT_TRUE(areaSide->from.empty());
    // They lie on the box's top (y = -1.5, pixel row 624), none below it.
    EXPECT_GT(Pixel(270, 620).r, 200);
    // Row 700 is about y = -2.29, inside the box, which has no sprite and so shows the background.
    EXPECT_EQ(Pixel(270, 700), render_testing::kBackground);
}

} // namespace
