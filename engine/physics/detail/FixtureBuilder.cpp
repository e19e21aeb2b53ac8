/*
 * Maps a collider's local points into its body's frame and makes Box2D fixtures from them.
 * Polygon, Circle and Chain check the scale, send points through Map and hand finished shapes to
 * Add, which appends to the caller's list. Polygon and Chain refill the shared scratch vectors on
 * each build, so one build must finish before the next begins. Input rejected as degenerate or
 * non-finite adds no fixture and returns no error.
 */
#include "engine/physics/detail/FixtureBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/detail/PolygonGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Smaller than this (world units) a circle is treated as gone.
constexpr float kMinRadius = 1e-3f;
// Chain points closer than this are one point (Box2D asserts below b2_linearSlop).
constexpr float kChainWeld = 1.5f * b2_linearSlop;
} // namespace

// Keeps references to the transform, prototype, output list, scratch and owner, so these must
// outlive the builder; the body pose is copied.
FixtureBuilder::FixtureBuilder(b2Body* body_, const b2Transform& bodyPose_,
                               const Transform& transform_, Vector2 offset_,
                               const b2FixtureDef& prototype_, std::vector<b2Fixture*>& out_,
                               Scratch& scratch_, const Component& owner_)
    : body(body_), bodyPose(bodyPose_), transform(transform_), offset(offset_),
      prototype(prototype_), out(out_), scratch(scratch_), owner(owner_) {
    Vector3 s = transform.LossyScale();
    scale = {std::fabs(s.x), std::fabs(s.y)};
    // A non-finite scale becomes zero, which the three shape methods then reject.
    if (!std::isfinite(scale.x) || !std::isfinite(scale.y)) scale = {0, 0};
}

// The offset is added before the transform, so it is transformed along with the point; b2MulT then
// applies the inverse of the body pose.
b2Vec2 FixtureBuilder::Map(Vector2 local) const {
    Vector3 world = transform.TransformPoint({local.x + offset.x, local.y + offset.y, 0});
    return b2MulT(bodyPose, b2Vec2(world.x, world.y));
}

// CreateFixture clones the shape, so callers can pass one from their stack and reuse it.
void FixtureBuilder::Add(const b2Shape& shape) {
    b2FixtureDef def = prototype;
    def.shape = &shape;
    out.push_back(body->CreateFixture(&def));
}

void FixtureBuilder::Polygon(const Vector2* local, int count) {
    if (count < 3 || scale.x <= 0 || scale.y <= 0) return;
    std::vector<b2Vec2>& p = scratch.points;
    p.clear();
    for (int i = 0; i < count; ++i) {
        b2Vec2 v = Map(local[i]);
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) return;
        p.push_back(v);
    }
    physics::CleanOutline(p, 0.5f * b2_linearSlop);
    if (p.size() < 3) return;
    // Clockwise input or a mirroring scale gives a negative area; the steps below need
    // counter-clockwise order.
    if (physics::SignedArea(p.data(), int(p.size())) < 0) std::reverse(p.begin(), p.end());
    b2PolygonShape shape;
    // A convex outline with too many vertices for one Box2D polygon goes on to decomposition as
    // well.
    if (p.size() <= size_t(b2_maxPolygonVertices) && physics::IsConvex(p.data(), int(p.size()))) {
        if (physics::MakeConvexPolygon(p.data(), int(p.size()), shape)) Add(shape);
        return;
    }
    bool complete = physics::DecomposeConvex(p, scratch.pieces);
    if (!complete)
        Log::Warning(owner.TypeName(), " on ", owner.gameObject->name,
                     ": the outline crosses itself; only part of it is solid");
    b2Vec2 piece[b2_maxPolygonVertices];
    for (const auto& indices : scratch.pieces) {
        int n = std::min(int(indices.size()), int(b2_maxPolygonVertices));
        for (int i = 0; i < n; ++i)
            piece[i] = p[indices[i]];
        if (physics::MakeConvexPolygon(piece, n, shape)) Add(shape);
    }
}

void FixtureBuilder::Circle(Vector2 localCentre, float worldRadius) {
    // The negated comparison also rejects NaN.
    if (!(worldRadius >= kMinRadius) || !std::isfinite(worldRadius)) return;
    if (scale.x <= 0 && scale.y <= 0) return;
    b2Vec2 c = Map(localCentre);
    if (!std::isfinite(c.x) || !std::isfinite(c.y)) return;
    b2CircleShape shape;
    shape.m_p = c;
    shape.m_radius = worldRadius;
    Add(shape);
}

void FixtureBuilder::Chain(const Vector2* local, int count, bool loop) {
    if (count < 2 || (scale.x <= 0 && scale.y <= 0)) return;
    std::vector<b2Vec2>& p = scratch.points;
    p.clear();
    const float weld2 = kChainWeld * kChainWeld;
    for (int i = 0; i < count; ++i) {
        b2Vec2 v = Map(local[i]);
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) return;
        // Distance is measured from the last kept point: with points one slop apart, the second is
        // dropped and the third, two slops away, is kept.
        if (!p.empty() && b2DistanceSquared(p.back(), v) <= weld2) continue;
        p.push_back(v);
    }
    // CreateLoop adds the closing edge itself, so a repeated start point at the end must go.
    if (loop)
        while (p.size() >= 2 && b2DistanceSquared(p.back(), p.front()) <= weld2)
            p.pop_back();
    if (p.size() < 2) return;
    // CreateLoop needs three points; a loop welded down to two becomes an open line.
    loop = loop && p.size() >= 3;
    // Box2D chains are solid from one side only; the same line run backwards covers the other
    // side, and each keeps the smooth joints a chain gives.
    std::vector<b2Vec2>& r = scratch.reversed;
    r.assign(p.rbegin(), p.rend());
    for (const std::vector<b2Vec2>* line : {&p, &r}) {
        const std::vector<b2Vec2>& v = *line;
        b2ChainShape shape;
        int n = int(v.size());
        if (loop) {
            shape.CreateLoop(v.data(), n);
        } else {
            // The ghost points extend the end segments straight: from (0,0) and (2,0), `before` is
            // (-2,0).
            b2Vec2 before = v[0] + (v[0] - v[1]);
            b2Vec2 after = v[n - 1] + (v[n - 1] - v[n - 2]);
            shape.CreateChain(v.data(), n, before, after);
        }
        Add(shape);
    }
}

} // namespace engine
