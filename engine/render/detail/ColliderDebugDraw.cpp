/*
 * Walks the bodies and fixtures of the existing physics world and strokes each shape's outline
 * into one shared mesh, which is drawn in a single call at the end. Shape points go from body
 * space to world space to screen pixels before they are stroked. A separate function counts the
 * bodies for the statistics. Both cope with there being no physics world.
 */
#include "engine/render/detail/ColliderDebugDraw.h"

#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/detail/DrawList.h"
#include "engine/render/detail/Geometry.h"
#include "engine/render/detail/MeshDraw.h"

#include <box2d/box2d.h>

#include <cmath>
#include <vector>

namespace engine {

namespace {

// The sensor test comes first, so a trigger is yellow whatever its body's type. A sleeping body
// halves the alpha, from 0.9 to 0.45.
Color ColorFor(const b2Body& body, const b2Fixture& fixture) {
    Color c = fixture.IsSensor()                   ? Color{1, 0.85f, 0.2f, 0.9f}
              : body.GetType() == b2_staticBody    ? Color{0.3f, 1, 0.4f, 0.9f}
              : body.GetType() == b2_kinematicBody ? Color{0.8f, 0.5f, 1, 0.9f}
                                                   : Color{0.35f, 0.7f, 1, 0.9f};
    if (!body.IsAwake()) c.a *= 0.5f;
    return c;
}

} // namespace

int PhysicsBodyCount() {
    PhysicsWorld* world = PhysicsWorld::Existing();
    if (!world) return -1;
    int count = world->World().GetBodyCount();
    // The ground is itself a body in the world, so it is taken off: five bodies with a ground
    // count as four.
    return world->Ground() ? count - 1 : count;
}

void DrawColliderOutlines(const Camera& camera, DrawList& list) {
    PhysicsWorld* world = PhysicsWorld::Existing();
    if (!world) return;
    // Developer aid: its buffers are kept, so showing it costs no allocation per frame either.
    static std::vector<Vector2> points;
    static Mesh mesh;
    mesh.Clear();
    // Points are converted before stroking, so the line stays 2 pixels wide at any camera zoom.
    // That is also why DrawMesh gets an identity transform below.
    Affine2 toScreen = camera.WorldToScreen();
    const float width = 2; // pixels
    for (const b2Body* body = world->World().GetBodyList(); body; body = body->GetNext()) {
        if (!body->IsEnabled()) continue;
        const b2Transform& xf = body->GetTransform();
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            points.clear();
            bool closed = true;
            const b2Shape* shape = f->GetShape();
            switch (shape->GetType()) {
            case b2Shape::e_circle: {
                auto* circle = static_cast<const b2CircleShape*>(shape);
                // The circle's centre is stored in body space and may lie away from the body's
                // origin, so it has to turn and move with the body.
                b2Vec2 c = b2Mul(xf, circle->m_p);
                // A ring of 24 points, 15 degrees apart; the closed stroke joins the last to the
                // first.
                for (int i = 0; i < 24; ++i) {
                    float a = 2 * 3.14159265f * float(i) / 24;
                    points.push_back(toScreen.Apply({c.x + circle->m_radius * std::cos(a),
                                                     c.y + circle->m_radius * std::sin(a)}));
                }
                break;
            }
            case b2Shape::e_polygon: {
                auto* poly = static_cast<const b2PolygonShape*>(shape);
                for (int i = 0; i < poly->m_count; ++i) {
                    b2Vec2 p = b2Mul(xf, poly->m_vertices[i]);
                    points.push_back(toScreen.Apply({p.x, p.y}));
                }
                break;
            }
            case b2Shape::e_edge: {
                auto* edge = static_cast<const b2EdgeShape*>(shape);
                for (const b2Vec2& v : {edge->m_vertex1, edge->m_vertex2}) {
                    b2Vec2 p = b2Mul(xf, v);
                    points.push_back(toScreen.Apply({p.x, p.y}));
                }
                closed = false;
                break;
            }
            case b2Shape::e_chain: {
                auto* chain = static_cast<const b2ChainShape*>(shape);
                for (int i = 0; i < chain->m_count; ++i) {
                    b2Vec2 p = b2Mul(xf, chain->m_vertices[i]);
                    points.push_back(toScreen.Apply({p.x, p.y}));
                }
                // Box2D stores a looped chain with its first vertex repeated at the end, so an
                // open stroke still closes it, and a plain chain gains no false segment.
                closed = false;
                break;
            }
            default:
                break;
            }
            Color c = ColorFor(*body, *f);
            geometry::Stroke(mesh, points.data(), int(points.size()), closed, width, width, c, c);
        }
    }
    // White leaves the colours already stored in the vertices as they are.
    DrawMesh(list, mesh, nullptr, Affine2{}, Color::White());
}

} // namespace engine
