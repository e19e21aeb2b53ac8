#pragma once

#include "engine/core/Vector2.h"

#include <box2d/box2d.h>

#include <vector>

namespace engine {

class Component;
class Transform;

// Turns a collider's local outlines into Box2D fixtures on its body: applies the offset and
// the collider's world transform, expresses the result in the body's frame, and leaves out any
// piece that would be degenerate (a zero scale, a flat outline, points closer than Box2D
// accepts), so that Box2D never sees a shape it would assert on.
class FixtureBuilder {
public:
    // Reused between builds, so that a collider resized every frame does not allocate.
    struct Scratch {
        std::vector<b2Vec2> points;
        std::vector<b2Vec2> reversed;
        std::vector<std::vector<int>> pieces;
    };

    FixtureBuilder(b2Body* body, const b2Transform& bodyPose, const Transform& transform,
                   Vector2 offset, const b2FixtureDef& prototype, std::vector<b2Fixture*>& out,
                   Scratch& scratch, const Component& owner);

    // Absolute world scale of the collider's transform, x and y.
    Vector2 Scale() const { return scale; }
    // A closed outline in local units; any winding, concave allowed.
    void Polygon(const Vector2* local, int count);
    // A circle around a local centre, with its radius in world units.
    void Circle(Vector2 localCentre, float worldRadius);
    // A line through local points, solid from both sides; `loop` closes it.
    void Chain(const Vector2* local, int count, bool loop);

private:
    b2Vec2 Map(Vector2 local) const;
    void Add(const b2Shape& shape);

    b2Body* body;
    b2Transform bodyPose;
    const Transform& transform;
    Vector2 offset;
    const b2FixtureDef& prototype;
    std::vector<b2Fixture*>& out;
    Scratch& scratch;
    const Component& owner;
    Vector2 scale;
};

} // namespace engine
