// Building the render list (collecting renderers, sorting, making every triangle) for 1,000
// sprites and 50 particle systems, against the floor of handing the same triangles, in the
// same batches, straight to SDL_RenderGeometry (queued and flushed on a small software target,
// so the floor is submission, not filling pixels). Counters: ratio (build / raw), the two
// times per frame, triangles, batches, and heap allocations per build in steady state.
//
// Allocations are counted at malloc, which every C++ allocation of this program reaches
// through the counting operator new of PhysicsBench.cpp, so both benchmarks can share one
// program without a second operator new.

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/DrawList.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <vector>

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void __libc_free(void*);
}

namespace {
std::atomic<uint64_t> mallocs{0};
}

extern "C" void* malloc(size_t size) {
    mallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
extern "C" void* calloc(size_t n, size_t size) {
    mallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(n, size);
}
extern "C" void* realloc(void* p, size_t size) {
    mallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}
extern "C" void free(void* p) {
    __libc_free(p);
}

namespace {

using namespace engine;

struct RenderScene {
    ManualClock clock;
    Engine engine{&clock};
    RenderSystem* render = nullptr;
    Camera* camera = nullptr;

    // `interleaved`: shapes and images alternate in drawing order, so hardly two neighbours
    // share a batch (the worst case); otherwise they come in runs of 50, as a level whose
    // art shares a few sheets does.
    RenderScene(int sprites, int systems, bool interleaved) {
        render = RenderSystem::Get(engine);
        render->CreateHeadlessTarget(540, 960);
        camera = GameObject::Create("Camera")->AddComponent<Camera>();
        camera->transform->SetPosition({0, 0, -10});

        VectorSpriteDesc box;
        box.shape = SpriteShape::RoundedRectangle;
        box.size = {0.3f, 0.3f};
        box.cornerRadius = 0.05f;
        box.segments = 2;
        box.fill = {0.8f, 0.5f, 0.2f, 1};
        auto vector = Sprite::FromVector(box);
        std::vector<uint8_t> pixels(32 * 32 * 4, 255);
        auto image = Sprite::FromTexture(Texture::FromPixels(32, 32, pixels.data()), 100);
        for (int i = 0; i < sprites; ++i) {
            auto* go = GameObject::Create("Sprite");
            go->transform->SetPosition(
                {-2.6f + float(i % 40) * 0.13f, -4.8f + float(i / 40) * 0.38f, 0});
            auto* sr = go->AddComponent<SpriteRenderer>();
            sr->sprite = (interleaved ? i % 2 : (i / 50) % 2) ? vector : image;
            sr->sortingOrder = interleaved ? i % 5 : i / 200;
        }
        for (int i = 0; i < systems; ++i) {
            auto* go = GameObject::Create("Particles");
            go->transform->SetPosition(
                {-2.5f + float(i % 10) * 0.55f, -4 + float(i / 10) * 2.0f, 0});
            auto* ps = go->AddComponent<ParticleSystem>();
            ps->rateOverTime = 40;
            ps->startLifetimeMin = ps->startLifetimeMax = 1;
            ps->maxParticles = 100;
        }
        for (int i = 0; i < 90; ++i) { // particles up to their steady count
            clock.Advance(1.0 / 60.0);
            engine.Tick();
        }
    }
};

// The same triangles as one frame's list, by batch, ready for SDL.
struct RawBatches {
    struct Batch {
        SDL_Texture* texture;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    std::vector<Batch> batches;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);

    explicit RawBatches(const DrawList& list) {
        for (const DrawList::Command& c : list.Commands()) {
            Batch b;
            b.texture = c.texture == Texture::White() ? nullptr : c.texture->Handle(renderer);
            for (int i = 0; i < c.indexCount; ++i) {
                const Vertex& v = list.Vertices()[size_t(c.firstVertex +
                                                         list.Indices()[size_t(c.firstIndex + i)])];
                b.vertices.push_back({{v.position.x, v.position.y}, v.color, {v.uv.x, v.uv.y}});
                b.indices.push_back(i);
            }
            batches.push_back(std::move(b));
        }
    }
    ~RawBatches() {
        Texture::ForgetRenderer(renderer);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void Submit() {
        for (const Batch& b : batches)
            SDL_RenderGeometry(renderer, b.texture, b.vertices.data(), int(b.vertices.size()),
                               b.indices.data(), int(b.indices.size()));
        SDL_RenderFlush(renderer);
    }
};

void BM_RenderListBuild(benchmark::State& state) {
    RenderScene scene(int(state.range(0)), int(state.range(1)), state.range(2) != 0);
    const DrawList& first = scene.render->BuildCameraList(*scene.camera);
    RawBatches raw(first);
    for (int i = 0; i < 30; ++i) { // warm both up
        scene.render->BuildCameraList(*scene.camera);
        raw.Submit();
    }
    using Clock = std::chrono::steady_clock;
    double buildSeconds = 0, rawSeconds = 0;
    uint64_t allocations = 0;
    int64_t frames = 0;
    int triangles = 0, commands = 0;
    for (auto _ : state) {
        uint64_t before = mallocs.load(std::memory_order_relaxed);
        auto t0 = Clock::now();
        const DrawList& list = scene.render->BuildCameraList(*scene.camera);
        auto t1 = Clock::now();
        allocations += mallocs.load(std::memory_order_relaxed) - before;
        raw.Submit();
        auto t2 = Clock::now();
        benchmark::DoNotOptimize(list.TriangleCount());
        triangles = list.TriangleCount();
        commands = list.CommandCount();
        buildSeconds += std::chrono::duration<double>(t1 - t0).count();
        rawSeconds += std::chrono::duration<double>(t2 - t1).count();
        ++frames;
    }
    state.counters["ratio"] = rawSeconds > 0 ? buildSeconds / rawSeconds : 0;
    state.counters["build_us"] = buildSeconds * 1e6 / double(frames);
    state.counters["raw_us"] = rawSeconds * 1e6 / double(frames);
    state.counters["triangles"] = triangles;
    state.counters["batches"] = commands;
    state.counters["allocs_per_frame"] = double(allocations) / double(frames);
}

// A whole engine frame (particles simulated, list built, visibility), drawn into the 540 x 960
// software target (range 2 = 1) or not drawn at all (0), for scale. The software rasteriser
// itself allocates (SDL's temporary surfaces for blended triangles); the engine does not.
void BM_RenderFrame(benchmark::State& state) {
    RenderScene scene(int(state.range(0)), int(state.range(1)), false);
    if (state.range(2) == 0) scene.render->SetTarget(nullptr);
    uint64_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        uint64_t before = mallocs.load(std::memory_order_relaxed);
        scene.clock.Advance(1.0 / 60.0);
        scene.engine.Tick();
        allocations += mallocs.load(std::memory_order_relaxed) - before;
        ++frames;
    }
    state.counters["draw_calls"] = scene.render->LastStats().drawCalls;
    state.counters["allocs_per_frame"] = double(allocations) / double(frames);
}

BENCHMARK(BM_RenderListBuild)
    ->Args({1000, 50, 0})
    ->Args({1000, 50, 1})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderFrame)->Args({1000, 50, 0})->Args({1000, 50, 1})->Unit(benchmark::kMicrosecond);

} // namespace
