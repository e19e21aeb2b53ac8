// The engine's physics frame against raw Box2D stepping the same bodies in the same process.
// Each iteration runs one engine frame (one physics step through the whole frame: lifecycle,
// transform sync, contacts, dispatch to components) and one raw b2World::Step, timed apart.
// Counters: ratio (engine / raw), the two times per frame, and heap allocations per engine
// frame in steady state (a counting operator new for this program).

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/detail/PhysicsWorld.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>

namespace {
// Raised by every plain and aligned allocation made through the operators below, on whichever
// thread; frees are not counted. Relaxed order is enough because Run only subtracts two readings
// and no other data depends on the counter.
std::atomic<uint64_t> allocations{0};

// A request for zero bytes becomes one byte, since malloc(0) may return null and that would be
// taken here for running out of memory.
void* Allocate(size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(size_t size, std::align_val_t align) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    size_t a = size_t(align);
    // Rounds the size up to a multiple of the alignment, as C11's aligned_alloc asks: 40 bytes at
    // alignment 32 give 71 / 32 * 32 = 64. A size of zero stays zero, so the call below asks for
    // one alignment unit instead.
    size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded ? rounded : a)) return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new(size_t size) {
    return Allocate(size);
}
void* operator new[](size_t size) {
    return Allocate(size);
}
// The nothrow forms reuse the throwing path and turn its exception into null, which their callers
// test for. A failed attempt is still counted.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
// All the deletes end in free, which takes memory from malloc and aligned_alloc alike, so the size
// and alignment arguments can be ignored.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace {

using namespace engine;

// Both the engine's clock and the raw world advance by this much per frame, so the two piles stay
// at the same simulated age.
constexpr float kStep = 0.02f;
constexpr float kBox = 0.5f;
constexpr float kFriction = 0.4f;

// Where the N boxes and N/4 trigger areas stand: columns of ten boxes over a wide ground, the
// areas straddling the lower half of the columns so that boxes stay inside them.
struct Layout {
    int boxes;
    // Rounds up, so a partly filled column still counts: 50 boxes give 5 columns, 55 give 6.
    int columns() const { return std::max(1, (boxes + 9) / 10); }
    float width() const { return float(columns()) * 1.5f + 4; }
    // Fills row by row. With 50 boxes, box 7 is in column 2, row 1, at x = (2 - 2.5) * 1.5 = -0.75
    // and y = 0.5 + 0.6 = 1.1. Rows are 0.6 apart and boxes 0.5 high, so they start clear of each
    // other and fall into contact.
    b2Vec2 Box(int i) const {
        int column = i % columns(), row = i / columns();
        return {(float(column) - float(columns()) * 0.5f) * 1.5f, 0.5f + float(row) * 0.6f};
    }
    int triggers() const { return std::max(1, boxes / 4); }
    // Area i takes the place of box 4i, lowered by 0.2: with 50 boxes, area 3 stands at box 12, at
    // y = 1.7 - 0.2 = 1.5.
    b2Vec2 Trigger(int i) const { return Box(i * 4 % boxes) + b2Vec2(0, -0.2f); }
};

// Counts every report, as game components would read them.
class Counter : public Component {
public:
    int reports = 0;
    void OnCollisionEnter2D(const Collision2D&) override { ++reports; }
    void OnCollisionStay2D(const Collision2D&) override { ++reports; }
    void OnCollisionExit2D(const Collision2D&) override { ++reports; }
    void OnTriggerEnter2D(Collider2D&) override { ++reports; }
    void OnTriggerStay2D(Collider2D&) override { ++reports; }
    void OnTriggerExit2D(Collider2D&) override { ++reports; }
};

struct EngineScene {
    // Must stay above the engine, which is given its address: members are built in order and
    // destroyed in reverse, so the clock outlives its user.
    ManualClock clock;
    Engine engine{&clock};

    EngineScene(const Layout& layout, bool sleeping) {
        PhysicsWorld::Get()->SetAllowSleeping(sleeping);
        GameObject* ground = GameObject::Create("ground");
        // Centred half a unit down with a height of 1, so the top surface lies at y = 0, as in the
        // raw scene. It gets no Rigidbody2D because it has to stay put.
        ground->transform->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider2D>()->SetSize({layout.width(), 1});
        for (int i = 0; i < layout.boxes; ++i) {
            GameObject* box = GameObject::Create("box");
            b2Vec2 p = layout.Box(i);
            box->transform->SetPosition({p.x, p.y, 0});
            box->AddComponent<Rigidbody2D>();
            box->AddComponent<BoxCollider2D>()->SetSize({kBox, kBox});
            box->AddComponent<Counter>();
        }
        for (int i = 0; i < layout.triggers(); ++i) {
            GameObject* area = GameObject::Create("area");
            b2Vec2 p = layout.Trigger(i);
            area->transform->SetPosition({p.x, p.y, 0});
            auto* box = area->AddComponent<BoxCollider2D>();
            box->SetSize({1, 1.5f});
            box->SetIsTrigger(true);
            area->AddComponent<Counter>();
        }
    }
    // The clock has to move before the tick, or the frame would find no time elapsed to simulate.
    void Frame() {
        clock.Advance(kStep);
        engine.Tick();
    }
};

struct RawScene {
    b2World world{b2Vec2(0, -9.81f)};

    // Mirrors the engine scene in the same order: ground, boxes, areas. Friction, angular damping
    // and mass are written out here while the engine scene leaves them at its defaults, so a
    // change to those defaults must be repeated here to keep the ratio like for like.
    RawScene(const Layout& layout, bool sleeping) {
        world.SetAllowSleeping(sleeping);
        b2BodyDef groundDef;
        groundDef.position.Set(0, -0.5f);
        b2PolygonShape groundShape;
        // SetAsBox takes half extents: for 50 boxes the ground is 11.5 wide, passed as 5.75, and
        // its height of 1 as 0.5.
        groundShape.SetAsBox(layout.width() * 0.5f, 0.5f);
        world.CreateBody(&groundDef)->CreateFixture(&groundShape, 1.0f)->SetFriction(kFriction);
        b2PolygonShape boxShape;
        boxShape.SetAsBox(kBox * 0.5f, kBox * 0.5f);
        for (int i = 0; i < layout.boxes; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = layout.Box(i);
            def.angularDamping = 0.05f;
            b2FixtureDef fixture;
            fixture.shape = &boxShape;
            // A box covers 0.5 * 0.5 = 0.25, so the density is 4 and the mass 4 * 0.25 = 1.
            fixture.density = 1.0f / (kBox * kBox); // mass 1, as the engine's default
            fixture.friction = kFriction;
            world.CreateBody(&def)->CreateFixture(&fixture);
        }
        b2PolygonShape areaShape;
        areaShape.SetAsBox(0.5f, 0.75f);
        for (int i = 0; i < layout.triggers(); ++i) {
            b2BodyDef def;
            // The body type stays at Box2D's default, static, so the areas hang in place; as
            // sensors they detect overlaps without pushing the boxes.
            def.position = layout.Trigger(i);
            b2FixtureDef fixture;
            fixture.shape = &areaShape;
            fixture.isSensor = true;
            world.CreateBody(&def)->CreateFixture(&fixture);
        }
    }
    // Uses 8 velocity and 3 position iterations. No contact listener is set, so the raw time holds
    // no reporting to user code.
    void Frame() { world.Step(kStep, 8, 3); }
};

// Active: sleeping off, so every body is simulated every step (the pile keeps settling).
// Resting: sleeping on, measured once the pile has gone to sleep.
void Run(benchmark::State& state, bool sleeping, int warmUp) {
    Layout layout{int(state.range(0))};
    EngineScene scene(layout, sleeping);
    RawScene raw(layout, sleeping);
    // Both scenes get the same number of untimed frames, so that timing starts with the piles at
    // the same stage and first-use allocations already made.
    for (int i = 0; i < warmUp; ++i) {
        scene.Frame();
        raw.Frame();
    }
    using Clock = std::chrono::steady_clock;
    double engineSeconds = 0, rawSeconds = 0;
    uint64_t frameAllocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        uint64_t before = allocations.load(std::memory_order_relaxed);
        auto t0 = Clock::now();
        scene.Frame();
        auto t1 = Clock::now();
        // Read before the raw frame runs, so whatever the raw world allocates stays out of the
        // engine's count.
        frameAllocations += allocations.load(std::memory_order_relaxed) - before;
        raw.Frame();
        auto t2 = Clock::now();
        engineSeconds += std::chrono::duration<double>(t1 - t0).count();
        rawSeconds += std::chrono::duration<double>(t2 - t1).count();
        ++frames;
    }
    state.counters["ratio"] = rawSeconds > 0 ? engineSeconds / rawSeconds : 0;
    state.counters["engine_us"] = engineSeconds * 1e6 / double(frames);
    state.counters["raw_us"] = rawSeconds * 1e6 / double(frames);
    // An average, so an allocation made once in ten frames shows up as 0.1.
    state.counters["allocs_per_frame"] = double(frameAllocations) / double(frames);
}

void BM_PhysicsFrameActive(benchmark::State& state) {
    // 300 frames of 0.02 s let the pile fall and settle for 6 simulated seconds.
    Run(state, false, 300);
}
void BM_PhysicsFrameResting(benchmark::State& state) {
    // 18 simulated seconds, longer than in the active case, because bodies must first come to rest
    // and then stay still for a while before Box2D puts them to sleep.
    Run(state, true, 900);
}

// The argument is the number of boxes; 50, 200 and 800 bring 12, 50 and 200 trigger areas with
// them.
BENCHMARK(BM_PhysicsFrameActive)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsFrameResting)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);

} // namespace

// Defines main for the whole program, so another benchmark file linked into it must only register
// its benchmarks.
BENCHMARK_MAIN();
