#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/physics/Bounds2D.h"

#include <cstdint>
#include <vector>

class b2Body;
class b2Fixture;

namespace engine {

class FixtureBuilder;
class PhysicsWorld;
class Rigidbody2D;

// Base of the shapes. A collider belongs to the nearest Rigidbody2D on its object or above it;
// without one it is static. Its shape follows the transform's scale (negative scales mirror; a
// scale that flattens it to nothing leaves it with no shape until it grows back).
//
// Switching a collider (or its object) off reports an exit to both sides of every contact it
// had, at once; switching it on reports enters again from the next step. Resizing, moving or
// re-attaching a collider keeps its contacts: only a contact that truly ends reports an exit.
class Collider2D : public Component, private TransformListener {
public:
    static void Describe(ComponentTypeBuilder<Collider2D>& b);
    ~Collider2D() override;

    bool IsTrigger() const { return isTrigger; }
    void SetIsTrigger(bool value);
    Vector2 Offset() const { return offset; }
    void SetOffset(Vector2 value);
    float Friction() const { return friction; }
    void SetFriction(float value);
    float Bounciness() const { return bounciness; }
    void SetBounciness(float value);

    // The body this collider is part of, or null for a static collider.
    Rigidbody2D* AttachedRigidbody() const { return attached; }
    // World bounds of its shapes; a collider with no shape gives its position, size zero.
    Bounds2D Bounds() const;
    // The point of the collider nearest to `point`; `point` itself when inside.
    Vector2 ClosestPoint(Vector2 point) const;
    bool OverlapPoint(Vector2 point) const;
    // Box2D fixtures now making up the shape (0 when out of the world or flattened).
    int ShapeCount() const { return int(fixtures.size()); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Each shape type describes itself in its own local space; the builder applies offset and
    // transform and refuses degenerate pieces.
    virtual void EmitShapes(FixtureBuilder& builder) const = 0;
    // A shape field changed: rebuild now if in the world.
    void ShapeChanged();

private:
    friend class ContactTracker;
    friend class PhysicsWorld;
    friend class Physics2D;
    friend class PointEffector2D;
    friend class Rigidbody2D;
    friend class SensorOverlaps;

    Rigidbody2D* FindBody() const;
    void Build();
    void Rebuild();
    void DestroyFixtures(bool updateMass);
    // Out of the world: fixtures gone, exits reported (none when `quiet`, for destructors).
    void LeaveWorld(bool quiet);
    // The body is leaving: fixtures gone and exits reported; waits for the body to return.
    void DetachFromBody();
    void SetAttached(Rigidbody2D* rb);
    // Before each step: layer, reparenting, moves of a static collider, relative moves of a
    // collider under its body.
    void PreStep();
    // The body's transform changed: rebuild if the scale did.
    void CheckScale();
    void Refilter();
    void ResetContactMaterials();
    void MoveStaticBody();
    bool RelativePoseChanged() const;
    void CachePose();
    void WakeOverlapping();
    int ValidLayer();
    // Heard only while loose: the body checks the others.
    void TransformChanged() override;
    void LayerChanged() override;

    bool isTrigger = false;
    Vector2 offset;
    float friction = 0.4f;
    float bounciness = 0;

    PhysicsWorld* world = nullptr;
    int slot = -1;
    Rigidbody2D* attached = nullptr;
    b2Body* body = nullptr;    // where the fixtures live: the attached body's or ownBody
    b2Body* ownBody = nullptr; // a static collider's own body
    std::vector<b2Fixture*> fixtures;
    int layer = 0;             // validated, for the collision matrix
    int rawLayer = 0;          // as last read from the object
    bool onBodyObject = false; // on its body's own object: the body does its per-step checks
    int looseIndex = -1;       // in the world's list of colliders that check themselves
    bool listed = false;       // in the world's list of loose colliders to check next step
    uint32_t syncedVersion = 0;
    const void* syncedParent = nullptr;
    Vector2 builtScale;
    float relX = 0, relY = 0, relAngle = 0; // pose relative to the attached body's transform
    uint32_t queryStamp = 0;
    int pairCount = 0;
};

} // namespace engine
