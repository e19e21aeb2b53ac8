#pragma once

#include <box2d/box2d.h>

#include <vector>

// Outline work for the shape builder: safe convex polygons and the split of any simple outline
// into convex pieces Box2D accepts.
namespace engine::physics {

// Box2D asserts on (or silently replaces with a unit box) outlines it cannot hull. This checks
// them the way Box2D will see them and sets `out` only for a polygon with real area.
bool MakeConvexPolygon(const b2Vec2* vertices, int count, b2PolygonShape& out);

// Signed area (positive when counter-clockwise).
float SignedArea(const b2Vec2* vertices, int count);

// Drops points that repeat the one before (closer than `weld`) or lie on the line through
// their neighbours, in place, treating the outline as closed.
void CleanOutline(std::vector<b2Vec2>& points, float weld);

bool IsConvex(const b2Vec2* vertices, int count);

// Convex pieces of a counter-clockwise simple outline, each at most b2_maxPolygonVertices
// points, as indices into `points`. False when the outline could not be cut completely (it
// crosses itself); the pieces found so far are still given.
bool DecomposeConvex(const std::vector<b2Vec2>& points, std::vector<std::vector<int>>& pieces);

} // namespace engine::physics
