/*
 * Simulates and draws a pool of particles, of which the first `alive` entries are live. Update
 * passes the frame time to Simulate, which moves and collides the live particles, emits new ones
 * by rate and bursts, and last reports hits to receivers. Play and Stop switch emission, so living
 * particles go on until their lifetime ends or they are cleared. For drawing, Prepare measures the
 * live particles and Draw writes one quad for each. Positions are in world or local units,
 * depending on simulationSpace.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/detail/Guard.h"
#include "engine/render/IParticleCollisionReceiver.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/DrawList.h"
#include "engine/render/detail/MeshDraw.h"
#include "engine/render/detail/ParticleCollision.h"
#include "engine/render/detail/RenderAssets.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kGravity = 9.81f;
constexpr int kMaxPool = 100000;

// Counted rather than taken from the clock, so systems made in the same order get the same seeds
// on every run.
uint64_t NextSeed() {
    static uint64_t counter = 0;
    return 0x9E3779B97F4A7C15ull * ++counter;
}

// A round dot, opaque in the middle and soft at the rim.
const Texture* DotTexture() {
    static const std::shared_ptr<Texture> dot = [] {
        constexpr int n = 32;
        std::vector<uint8_t> px(size_t(n) * n * 4);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                float r = std::sqrt(dx * dx + dy * dy);
                // Opaque out to radius 0.65, then a linear fade: 0.825 gives 0.5, and the corners
                // beyond 1 give 0.
                float a = std::clamp((1 - r) / 0.35f, 0.0f, 1.0f);
                uint8_t* p = &px[(size_t(y) * n + size_t(x)) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = uint8_t(a * 255);
            }
        return Texture::FromPixels(n, n, px.data());
    }();
    return dot.get();
}

float Between(Random& r, float lo, float hi) {
    // Written as a negation so that a NaN bound, like an equal or reversed range, gives lo.
    if (!(hi > lo)) return lo;
    return r.NextFloat(lo, hi);
}

} // namespace

Value ValueTraits<ParticleBurst>::ToValue(const ParticleBurst& b) {
    return ValueRecord{
        {"time", b.time}, {"count", b.count}, {"cycles", b.cycles}, {"interval", b.interval}};
}

// Reads into a fresh burst, so `out` is untouched on failure. A list needs two numbers; in a
// record a missing or mistyped field keeps its default.
bool ValueTraits<ParticleBurst>::FromValue(const Value& v, ParticleBurst& out) {
    ParticleBurst b;
    if (auto* list = v.As<ValueList>()) { // [time, count]
        double t = 0, c = 0;
        if (list->size() < 2 || !(*list)[0].ToDouble(t) || !(*list)[1].ToDouble(c)) return false;
        b.time = float(t);
        b.count = int(c);
        out = b;
        return true;
    }
    if (!v.Is<ValueRecord>()) return false;
    double x = 0;
    if (const Value* f = v.Find("time"); f && f->ToDouble(x)) b.time = float(x);
    if (const Value* f = v.Find("count"); f && f->ToDouble(x)) b.count = int(x);
    if (const Value* f = v.Find("cycles"); f && f->ToDouble(x)) b.cycles = int(x);
    if (const Value* f = v.Find("interval"); f && f->ToDouble(x)) b.interval = float(x);
    out = b;
    return true;
}

void ParticleSystem::Describe(ComponentTypeBuilder<ParticleSystem>& b) {
    RenderAssets::RegisterLoaders();
    b.Inherit<Renderer>();
    ENGINE_FIELDS(b, duration, looping, playOnAwake, startDelay, startLifetimeMin, startLifetimeMax,
                  startSpeedMin, startSpeedMax, startSizeMin, startSizeMax, startRotationMin,
                  startRotationMax, startColor, startColorMax, gravityModifier, simulationSpace,
                  maxParticles, useUnscaledTime, rateOverTime, bursts, shape, radius, angle,
                  boxSize, shapeSprite, colorOverLifetimeStart, colorOverLifetimeEnd,
                  sizeOverLifetimeStart, sizeOverLifetimeEnd, collision, collidesWith, bounce,
                  lifetimeLoss, sendCollisionMessages, sprite);
    b.AddMethod("Play", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::PlayAll));
    b.AddMethod("Stop", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::StopAll));
}

// maxParticles may change between calls, so Play, Emit and Simulate come through here first. The
// clamped value is written back, which stops the warning repeating: 250000 becomes 100000 once.
void ParticleSystem::EnsurePool() {
    int wanted = std::clamp(maxParticles, 0, kMaxPool);
    if (wanted != maxParticles) {
        Log::Warning("ParticleSystem on \"", gameObject->name, "\": maxParticles ", maxParticles,
                     " out of range; using ", wanted);
        maxParticles = wanted;
    }
    if (int(particles.size()) != wanted) {
        particles.resize(size_t(wanted));
        alive = std::min(alive, wanted);
    }
}

void ParticleSystem::Awake() {
    Renderer::Awake();
    random.Reseed(NextSeed());
    EnsurePool();
    burstCycles.assign(bursts.size(), 0);
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (playOnAwake) {
        // Shown again: start over, as a freshly made effect would.
        alive = 0;
        // Play ignores a system that is already emitting, so the flag has to go first.
        emitting = false;
        Play(false);
    }
}

// Calls this system first, then goes depth first through the descendants; other systems on this
// same object are not visited. The loops iterate live lists, so `call` must not add or remove
// children or components.
template <typename F> void ParticleSystem::ForTree(bool withChildren, F&& call) {
    call(*this);
    if (!withChildren) return;
    struct Walk {
        static void Down(Transform* t, F& f) {
            for (Transform* child : t->Children()) {
                // Every system on the child, not only the first.
                for (const auto& c : child->gameObject->Components())
                    if (auto* ps = dynamic_cast<ParticleSystem*>(c.get());
                        ps && !c->state.destroying)
                        f(*ps);
                Down(child, f);
            }
        }
    };
    Walk::Down(transform, call);
}

// Does nothing to a system already emitting. Otherwise it restarts the cycle, delay and bursts but
// keeps particles that are still alive.
void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& ps) {
        if (ps.emitting) return;
        ps.EnsurePool();
        ps.emitting = true;
        ps.cycleTime = 0;
        ps.delayLeft = std::max(0.0f, ps.startDelay);
        ps.emitDebt = 0;
        ps.burstCycles.assign(ps.bursts.size(), 0);
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleStop how) {
    ForTree(withChildren, [how](ParticleSystem& ps) {
        ps.emitting = false;
        if (how == ParticleStop::StopEmittingAndClear) ps.alive = 0;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& ps) { ps.alive = 0; });
}

void ParticleSystem::PlayAll() {
    Play(true);
}

void ParticleSystem::StopAll() {
    Stop(true);
}

void ParticleSystem::SetShapeSprite(SpriteRenderer* renderer) {
    shapeSprite = renderer;
    shape = ParticleShape::Sprite;
}

// Works whether or not the system is playing, and stops early once the pool is full.
void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    EnsurePool();
    Affine2 toWorld = LocalToWorld();
    for (int i = 0; i < count && alive < int(particles.size()); ++i)
        EmitOne(toWorld);
}

// Picks a start point and direction from the shape, turns them into simulation space, then fills
// the next free pool slot. A full pool drops the particle.
void ParticleSystem::EmitOne(const Affine2& toWorld) {
    if (alive >= int(particles.size())) return;
    Vector2 local{0, 0}, dir{0, 1};
    float spread = std::clamp(angle, 0.0f, 180.0f) * kPi / 180;
    auto anyWay = [&] {
        float a = random.NextFloat(0, 2 * kPi);
        return Vector2{std::cos(a), std::sin(a)};
    };
    bool inWorld = false; // `local` already a world point (sprite shapes)
    switch (shape) {
    case ParticleShape::Point:
        dir = anyWay();
        break;
    case ParticleShape::Circle: {
        Vector2 p = random.NextInsideUnitCircle();
        local = p * radius;
        // A point almost at the centre has no usable outward direction, so it gets a random one.
        dir = p.SqrLength() > 1e-8f ? p.Normalized() : anyWay();
        break;
    }
    case ParticleShape::Cone: {
        local = {random.NextFloat(-1, 1) * radius, 0};
        // The angle is to either side of local up: 25 gives directions from 65 to 115 degrees.
        float a = kPi / 2 + random.NextFloat(-spread, spread);
        dir = {std::cos(a), std::sin(a)};
        break;
    }
    case ParticleShape::Box:
        // `dir` stays (0, 1): a box emits along local up.
        local = {random.NextFloat(-0.5f, 0.5f) * boxSize.x,
                 random.NextFloat(-0.5f, 0.5f) * boxSize.y};
        break;
    case ParticleShape::Sprite: {
        dir = anyWay();
        SpriteRenderer* sr = shapeSprite.Get();
        if (!sr) break;
        const Mesh& m = sr->LocalMesh();
        float total = 0;
        auto area = [&](size_t t) {
            Vector2 a = m.vertices[size_t(m.indices[t])].position,
                    b = m.vertices[size_t(m.indices[t + 1])].position,
                    c = m.vertices[size_t(m.indices[t + 2])].position;
            return std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
        };
        for (size_t t = 0; t + 2 < m.indices.size(); t += 3)
            total += area(t);
        // No area to pick from leaves the particle at the system's origin.
        if (total <= 0) break;
        // Chooses a triangle in proportion to its area: with areas 1 and 3, a pick of 2.5 leaves
        // 1.5 after the first and falls below zero in the second.
        float pick = random.NextFloat(0, total);
        for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
            pick -= area(t);
            // The last triangle is taken even if rounding leaves a remainder.
            if (pick > 0 && t + 5 < m.indices.size()) continue;
            float u = random.NextValue(), v = random.NextValue();
            // Folds the far half of the parallelogram back onto the triangle, keeping the spread
            // even: 0.8, 0.6 becomes 0.2, 0.4.
            if (u + v > 1) u = 1 - u, v = 1 - v;
            Vector2 a = m.vertices[size_t(m.indices[t])].position,
                    b = m.vertices[size_t(m.indices[t + 1])].position,
                    c = m.vertices[size_t(m.indices[t + 2])].position;
            Vector2 p = a + (b - a) * u + (c - a) * v;
            Affine2 spriteToWorld = sr->LocalToWorld() * Affine2::Scale(sr->flipX ? -1.0f : 1.0f,
                                                                        sr->flipY ? -1.0f : 1.0f);
            local = spriteToWorld.Apply(p);
            inWorld = true;
            break;
        }
        break;
    }
    }
    Particle& p = particles[size_t(alive++)];
    float speed = Between(random, startSpeedMin, startSpeedMax);
    if (simulationSpace == ParticleSpace::World) {
        p.position = inWorld ? local : toWorld.Apply(local);
        Vector2 d = toWorld.ApplyVector(dir).Normalized();
        // Normalizing keeps the object's scale out of the speed; a transform that flattens the
        // direction to zero falls back to the untransformed one.
        p.velocity = (d.SqrLength() > 0 ? d : dir) * speed;
    } else {
        p.position = inWorld ? toWorld.Inverse().Apply(local) : local;
        p.velocity = dir * speed;
    }
    p.age = 0;
    // The floor keeps a new particle's lifetime above zero, as Draw divides its age by it.
    p.lifetime = std::max(1e-3f, Between(random, startLifetimeMin, startLifetimeMax));
    p.size = std::max(0.0f, Between(random, startSizeMin, startSizeMax));
    p.rotation = Between(random, startRotationMin, startRotationMax) * kPi / 180;
    p.color = Color::Lerp(startColor, startColorMax, random.NextValue());
}

void ParticleSystem::Update() {
    Simulate(useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

// Zero, negative and non-finite steps change nothing. Existing particles move before new ones are
// emitted, so a new one is first aged in the next step.
void ParticleSystem::Simulate(float dt) {
    if (!(dt > 0) || !std::isfinite(dt)) return;
    EnsurePool();
    Affine2 toWorld = LocalToWorld();
    Affine2 toLocal = toWorld.Inverse();
    bool local = simulationSpace == ParticleSpace::Local;
    Vector2 gravity{0, -kGravity * gravityModifier};
    // Gravity is turned into local space so that it still acts along the world's y when the object
    // is rotated.
    if (local) gravity = toLocal.ApplyVector(gravity);
    ParticleCollision::Query query = collision ? ParticleCollision::GetQuery() : nullptr;
    hitCount = 0;

    for (int i = 0; i < alive;) {
        Particle& p = particles[size_t(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last live particle fills the gap, and i stays put so that the moved one is
            // simulated too. Pool order is therefore not stable.
            p = particles[size_t(--alive)];
            continue;
        }
        p.velocity += gravity * dt;
        Vector2 next = p.position + p.velocity * dt;
        if (query) {
            Vector2 from = local ? toWorld.Apply(p.position) : p.position;
            Vector2 to = local ? toWorld.Apply(next) : next;
            ParticleHit hit;
            if (!(from == to) && query(from, to, collidesWith, hit) && hit.object) {
                Vector2 n = hit.normal.Normalized();
                Vector2 v = local ? toWorld.ApplyVector(p.velocity) : p.velocity;
                // Mirrors velocity about the surface, then scales it: (3, -4) on normal (0, 1)
                // becomes (3, 4), and bounce 0.5 makes it (1.5, 2).
                v = (v - n * (2 * Vector2::Dot(v, n))) * std::clamp(bounce, 0.0f, 1.0f);
                // A little off the surface, so the next move does not start on the collider. The
                // rest of this move is dropped.
                Vector2 at = hit.point + n * 1e-3f;
                p.velocity = local ? toLocal.ApplyVector(v) : v;
                next = local ? toLocal.Apply(at) : at;
                // A share of the whole lifetime, not of what remains: 4 s at a loss of 0.25
                // becomes 3 s.
                p.lifetime -= p.lifetime * std::clamp(lifetimeLoss, 0.0f, 1.0f);
                if (sendCollisionMessages) {
                    bool known = false;
                    for (int h = 0; h < hitCount; ++h)
                        known = known || hits[h] == hit.object;
                    // Each object is listed once; when the list is full, further objects still
                    // bounce particles but get no message.
                    if (!known && hitCount < kMaxHitsPerFrame) hits[hitCount++] = hit.object;
                }
            }
        }
        p.position = next;
        ++i;
    }

    if (emitting) {
        float step = dt;
        if (delayLeft > 0) {
            float used = std::min(delayLeft, step);
            delayLeft -= used;
            step -= used;
        }
        // Cuts the step at cycle ends so that a long one can run through several cycles: at 0.9 of
        // a looping 1 s cycle, a step of 0.3 is split into 0.1 and 0.2.
        while (step > 0 && emitting) {
            float cycle = std::max(duration, 1e-3f);
            float room = std::min(step, cycle - cycleTime);
            float to = cycleTime + room;
            // Fractions carry over between steps: rate 10 with steps of 0.016 s adds 0.16 each,
            // and the seventh step emits one particle.
            emitDebt += double(std::max(0.0f, rateOverTime)) * room;
            int n = int(emitDebt);
            emitDebt -= n;
            for (int k = 0; k < n; ++k)
                EmitOne(toWorld);
            // The burst list may have changed size since Play; added entries start with no repeats
            // fired.
            if (burstCycles.size() != bursts.size()) burstCycles.resize(bursts.size(), 0);
            bool cycleEnds = to >= cycle - 1e-6f;
            for (size_t bi = 0; bi < bursts.size(); ++bi) {
                const ParticleBurst& b = bursts[bi];
                int cycles = std::max(1, b.cycles);
                // Every repeat due by the end of this slice fires, in order.
                while (burstCycles[bi] < cycles) {
                    float at = b.time + float(burstCycles[bi]) * std::max(b.interval, 0.0f);
                    // A burst exactly at the slice's end waits for the next slice, except at the
                    // end of the cycle, where no later slice would fire it. One timed after the
                    // cycle does not fire.
                    if (!(at < to || (cycleEnds && at <= cycle))) break;
                    for (int k = 0; k < b.count; ++k)
                        EmitOne(toWorld);
                    ++burstCycles[bi];
                }
            }
            cycleTime = to;
            step -= room;
            if (cycleTime >= cycle - 1e-6f) {
                if (looping) {
                    cycleTime = 0;
                    burstCycles.assign(bursts.size(), 0);
                } else {
                    emitting = false;
                }
            }
        }
    }
    // Handlers run after the pool loops are done, so one that clears or emits does not disturb
    // them.
    if (hitCount > 0) Dispatch();
}

// Tells both sides of each hit. The second pass is skipped when the system hit its own object,
// which would otherwise get the message twice.
void ParticleSystem::Dispatch() {
    GameObject* self = gameObject;
    for (int h = 0; h < hitCount; ++h) {
        GameObject* other = hits[h];
        // By index: a handler may add components.
        for (size_t i = 0; i < other->Components().size(); ++i) {
            Component* c = other->Components()[i].get();
            if (auto* r = dynamic_cast<IParticleCollisionReceiver*>(c); r && !c->state.destroying)
                Guarded(*c, "OnParticleCollision", [&] { r->OnParticleCollision(*self); });
        }
        if (other == self) continue;
        for (size_t i = 0; i < self->Components().size(); ++i) {
            Component* c = self->Components()[i].get();
            if (auto* r = dynamic_cast<IParticleCollisionReceiver*>(c); r && !c->state.destroying)
                Guarded(*c, "OnParticleCollision", [&] { r->OnParticleCollision(*other); });
        }
    }
    hitCount = 0;
}

bool ParticleSystem::Prepare(Rect& worldBounds) {
    if (alive == 0) return false;
    Affine2 toWorld = simulationSpace == ParticleSpace::Local ? renderState.pose : Affine2{};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f, biggest = 0;
    for (int i = 0; i < alive; ++i) {
        const Particle& p = particles[size_t(i)];
        Vector2 w = toWorld.Apply(p.position);
        x0 = std::min(x0, w.x);
        y0 = std::min(y0, w.y);
        x1 = std::max(x1, w.x);
        y1 = std::max(y1, w.y);
        biggest = std::max(biggest, p.size * std::max(sizeOverLifetimeStart, sizeOverLifetimeEnd));
    }
    float pad = biggest * 0.75f; // a rotated square's half diagonal
    worldBounds = {x0 - pad, y0 - pad, x1 - x0 + 2 * pad, y1 - y0 + 2 * pad};
    return std::isfinite(worldBounds.width) && std::isfinite(worldBounds.height);
}

void ParticleSystem::Draw(const DrawContext& context) {
    if (alive == 0) return;
    const Material& m = EffectiveMaterial();
    // A material's texture wins over the sprite, and the dot serves when neither is set.
    const Texture* texture = DotTexture();
    Rect uv{0, 0, 1, 1};
    if (m.mainTexture) {
        texture = m.mainTexture.get();
    } else if (sprite) {
        texture = sprite->IsVector() ? sprite->RepeatTexture() : sprite->GetTexture();
        uv = sprite->IsVector() ? Rect{0, 0, 1, 1} : sprite->UvRect();
    }
    Affine2 toScreen = simulationSpace == ParticleSpace::Local
                           ? context.worldToScreen * renderState.pose
                           : context.worldToScreen;
    // Sizes are world units: one unit along x on screen.
    float pixelsPerUnit = std::abs(context.worldToScreen.a);
    Color tint = m.color * context.light;
    BlendScope blend(context.list, m.blend);
    // The block is filled completely and nothing else is added to the list meanwhile, which keeps
    // its pointers valid.
    DrawList::Block block = context.list.Allocate(texture, 4 * alive, 6 * alive);
    for (int i = 0; i < alive; ++i) {
        const Particle& p = particles[size_t(i)];
        float t = p.age / p.lifetime;
        float size =
            p.size * (sizeOverLifetimeStart + (sizeOverLifetimeEnd - sizeOverLifetimeStart) * t);
        Color c = p.color * Color::Lerp(colorOverLifetimeStart, colorOverLifetimeEnd, t) * tint;
        SDL_Color bytes = ToBytes(c);
        Vector2 centre = toScreen.Apply(p.position);
        float h = 0.5f * size * pixelsPerUnit;
        // Screen y runs down, so a positive (counter-clockwise) rotation turns the other way.
        float cs = std::cos(-p.rotation) * h, sn = std::sin(-p.rotation) * h;
        // Half-edges of the rotated square in pixels: size 1 at 100 pixels per unit gives each a
        // length of 50.
        Vector2 ax{cs, sn}, ay{-sn, cs};
        Vertex* v = block.vertices + 4 * i;
        v[0] = {centre - ax - ay, bytes, {uv.x, uv.y}};
        v[1] = {centre + ax - ay, bytes, {uv.XMax(), uv.y}};
        v[2] = {centre + ax + ay, bytes, {uv.XMax(), uv.YMax()}};
        v[3] = {centre - ax + ay, bytes, {uv.x, uv.YMax()}};
        int base = block.base + 4 * i;
        int* idx = block.indices + 6 * i;
        idx[0] = base;
        idx[1] = base + 1;
        idx[2] = base + 2;
        idx[3] = base;
        idx[4] = base + 2;
        idx[5] = base + 3;
    }
}

} // namespace engine
