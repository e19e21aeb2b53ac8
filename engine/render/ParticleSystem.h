#pragma once

#include "engine/core/Color.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class SpriteRenderer;

enum class ParticleShape { Point, Circle, Cone, Box, Sprite };
enum class ParticleSpace { Local, World };
enum class ParticleStop { StopEmitting, StopEmittingAndClear };

// A number of particles at a time into the cycle, repeated `cycles` times `interval` apart.
struct ParticleBurst {
    float time = 0;
    int count = 10;
    int cycles = 1;
    float interval = 0.01f;
};

// Short-lived sprites thrown out of a shape: `rateOverTime` a second plus bursts, over
// `duration` seconds (again and again when looping). Each lives a random lifetime in its
// range, starts with a random speed, size and rotation, falls by gravity x
// `gravityModifier`, and fades and scales over its life. The pool has `maxParticles`
// places, made when the system wakes: nothing is allocated per frame. With `collision`,
// particles bounce off colliders and tell the objects involved (IParticleCollisionReceiver).
// Simulates in Update, in game time unless `useUnscaledTime`.
class ParticleSystem : public Renderer {
public:
    // Main.
    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    float startDelay = 0;
    float startLifetimeMin = 1, startLifetimeMax = 1;
    float startSpeedMin = 2, startSpeedMax = 2;
    float startSizeMin = 0.2f, startSizeMax = 0.2f;
    float startRotationMin = 0, startRotationMax = 0; // degrees
    Color startColor = Color::White();
    Color startColorMax = Color::White(); // each particle picks between the two
    float gravityModifier = 0;
    ParticleSpace simulationSpace = ParticleSpace::Local;
    int maxParticles = 1000;
    bool useUnscaledTime = false;
    // Emission.
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
    // Shape: where particles start and which way they go. Cone and Box throw along the
    // object's up (the cone spreads `angle` degrees either side); Circle throws outwards;
    // Point and Sprite throw any way. Sprite starts them anywhere on `shapeSprite`'s sprite.
    ParticleShape shape = ParticleShape::Cone;
    float radius = 0.1f;
    float angle = 25;
    Vector2 boxSize{1, 1};
    Ref<SpriteRenderer> shapeSprite;
    // Over lifetime: colour multiplies from `colorOverLifetimeStart` to `...End`; size from
    // `sizeOverLifetimeStart` to `...End` times the start size.
    Color colorOverLifetimeStart = Color::White();
    Color colorOverLifetimeEnd = Color::White();
    float sizeOverLifetimeStart = 1, sizeOverLifetimeEnd = 1;
    // Collision with colliders on `collidesWith` layers.
    bool collision = false;
    uint32_t collidesWith = 0xffffffffu;
    float bounce = 0.5f;
    float lifetimeLoss = 0; // fraction of its lifetime a particle loses on each hit
    bool sendCollisionMessages = true;
    // Look: null = a soft round dot.
    std::shared_ptr<const Sprite> sprite;

    static void Describe(ComponentTypeBuilder<ParticleSystem>& b);

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStop how = ParticleStop::StopEmitting);
    void Clear(bool withChildren = true);
    // Throws out `count` particles now (not counted against the rate).
    void Emit(int count);
    // Emitting (or waiting out its start delay), or particles still alive.
    bool IsPlaying() const { return emitting || alive > 0; }
    bool IsEmitting() const { return emitting; }
    int ParticleCount() const { return alive; }
    int Capacity() const { return int(particles.size()); }
    // Seconds into the current cycle.
    float CycleTime() const { return cycleTime; }
    // Emission from a sprite's shape (the renderer's current sprite and pose).
    void SetShapeSprite(SpriteRenderer* renderer);

    // Play / Stop with children, for content events and animation calls.
    void PlayAll();
    void StopAll();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    bool Prepare(Rect& worldBounds) override;
    void Draw(const DrawContext& context) override;

    // Advances by `dt` seconds (Update does this with the frame's time).
    void Simulate(float dt);

private:
    struct Particle {
        Vector2 position; // world or local, by simulationSpace
        Vector2 velocity;
        float age, lifetime;
        float size;
        float rotation; // radians
        Color color;
    };
    void EmitOne(const Affine2& toWorld);
    void EnsurePool();
    template <typename F> void ForTree(bool withChildren, F&& call);
    void Dispatch();

    std::vector<Particle> particles;
    int alive = 0;
    bool emitting = false;
    float cycleTime = 0;
    float delayLeft = 0;
    double emitDebt = 0;
    int burstsDone = 0; // burst cycles fired this cycle, counted over all bursts
    std::vector<int> burstCycles;
    Random random{1};
    static constexpr int kMaxHitsPerFrame = 16;
    GameObject* hits[kMaxHitsPerFrame] = {};
    int hitCount = 0;
    Rect bounds;
};

template <> struct EnumNames<ParticleShape> {
    static constexpr const char* const items[] = {"Point", "Circle", "Cone", "Box", "Sprite"};
    static constexpr const char* const* names = items;
    static constexpr int count = 5;
};
template <> struct EnumNames<ParticleSpace> {
    static constexpr const char* const items[] = {"Local", "World"};
    static constexpr const char* const* names = items;
    static constexpr int count = 2;
};

// Content writes a burst as {"time": 0, "count": 10, "cycles": 1, "interval": 0.01}.
template <> struct ValueTraits<ParticleBurst> {
    static Value ToValue(const ParticleBurst& b);
    static bool FromValue(const Value& v, ParticleBurst& out);
};

} // namespace engine
