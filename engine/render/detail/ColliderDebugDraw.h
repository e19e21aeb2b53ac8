#pragma once

namespace engine {

class Camera;
class DrawList;

// Outlines every collider of the current physics world as the camera sees it: solid colliders
// green (static), blue (dynamic) or violet (kinematic), triggers yellow, sleeping bodies dimmed.
// Nothing without a physics world.
void DrawColliderOutlines(const Camera& camera, DrawList& list);

// Bodies in the current physics world (its ground excluded), or -1 without one.
int PhysicsBodyCount();

} // namespace engine
