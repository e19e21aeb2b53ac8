#pragma once

#include <box2d/box2d.h>

namespace engine {
class PhysicsWorld;
}

namespace bench {

// A plain Box2D world holding a copy of a running game's bodies, fixtures and joints, as they
// stand now: the same poses, velocities, masses, materials and sleep states, and the game's
// layer collision matrix as fixture filters. No listener: what Box2D alone costs.
class RawWorld {
public:
    explicit RawWorld(engine::PhysicsWorld& from);
    void Step(float dt, int steps);
    int Bodies() const { return world.GetBodyCount(); }
    int Fixtures() const;

private:
    b2World world;
    int velocityIterations, positionIterations;
};

} // namespace bench
