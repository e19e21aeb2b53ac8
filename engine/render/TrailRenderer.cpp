/*
 * Keeps the recent positions of a moving object in a ring buffer and turns them into a tapering,
 * fading strip mesh. Awake fixes the ring's size; after that Prepare does a frame's work: it
 * expires old points, records a new one through Push, rebuilds the strip arrays and the mesh, and
 * hands back the bounds. Draw submits whatever mesh Prepare left, so Prepare has to run first.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/detail/Geometry.h"
#include "engine/render/detail/MeshDraw.h"

#include <algorithm>
#include <cmath>

namespace engine {

void TrailRenderer::Describe(ComponentTypeBuilder<TrailRenderer>& b) {
    b.Inherit<Renderer>();
    ENGINE_FIELDS(b, time, minVertexDistance, startWidth, endWidth, startColor, endColor, emitting,
                  maxPoints);
}

void TrailRenderer::Awake() {
    Renderer::Awake();
    size_t capacity = size_t(std::clamp(maxPoints, 2, 4096));
    ring.assign(capacity, {});
    // One more than the ring holds, because Prepare can append the object's live position after a
    // full set of points.
    strip.reserve(capacity + 1);
    widths.reserve(capacity + 1);
    colors.reserve(capacity + 1);
    mesh.vertices.reserve(2 * (capacity + 1));
    mesh.indices.reserve(6 * capacity);
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    // Shown again somewhere else: no band across the jump.
    Clear();
}

void TrailRenderer::Clear() {
    head = 0;
    count = 0;
}

void TrailRenderer::Push(Vector2 p, double now) {
    if (ring.empty()) return;
    int capacity = int(ring.size());
    if (count == capacity) { // full: drop the oldest
        head = (head + 1) % capacity;
        --count;
    }
    // The slot after the newest point, wrapped: with capacity 4, head 3 and count 2 it is (3 + 2)
    // % 4 = 1.
    ring[size_t((head + count) % capacity)] = {p, now};
    ++count;
}

bool TrailRenderer::Prepare(Rect& worldBounds) {
    double now = Time::Now();
    float life = std::max(time, 1e-4f);
    // Points sit in order of birth, so the loop can stop at the first one still young enough. What
    // remains has an age of at most 1 below.
    while (count > 0 && now - At(0).born > life) {
        head = (head + 1) % int(ring.size());
        --count;
    }
    Vector3 p3 = transform->Position();
    Vector2 here{p3.x, p3.y};
    if (emitting && std::isfinite(here.x) && std::isfinite(here.y)) {
        if (count == 0 || Vector2::Distance(At(count - 1).position, here) >= minVertexDistance)
            Push(here, now);
    }
    strip.clear();
    widths.clear();
    colors.clear();
    for (int i = 0; i < count; ++i) {
        strip.push_back(At(i).position);
        float age = float(now - At(i).born) / life; // 0 at the object, 1 at the end
        // With the default widths and time, a point born 0.25 s ago has age 0.5 and width 0.1.
        widths.push_back(startWidth + (endWidth - startWidth) * age);
        colors.push_back(Color::Lerp(startColor, endColor, age));
    }
    // The newest end follows the object between dropped points.
    if (emitting && count > 0 && !(At(count - 1).position == here)) {
        strip.push_back(here);
        widths.push_back(startWidth);
        colors.push_back(startColor);
    }
    mesh.Clear();
    if (strip.size() < 2) return false;
    geometry::Strip(mesh, strip.data(), widths.data(), colors.data(), int(strip.size()), false);
    if (!mesh.Bounds(bounds)) return false;
    worldBounds = bounds;
    return true;
}

void TrailRenderer::Draw(const DrawContext& context) {
    const Material& m = EffectiveMaterial();
    BlendScope blend(context.list, m.blend);
    DrawMesh(context.list, mesh, m.mainTexture.get(), context.worldToScreen,
             m.color * context.light);
}

} // namespace engine
