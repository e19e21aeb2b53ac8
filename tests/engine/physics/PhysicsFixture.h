/*
 * Gives the physics tests their scene helpers and a recorder for callbacks. PhysicsTest owns the
 * list of entries and points Journal's static pointer at it for the length of a test, so journals
 * on different objects write into one list in the order of the calls. Helpers return the object or
 * component they make, already placed and configured, and Steps then advances the engine.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

namespace physics_test {

using namespace engine;

// Writes every enter and exit it hears as "<own object>.<call>(<other object>)"; counts stays.
class Journal : public Component {
public:
    // Shared by all journals; while it is null, entries are dropped but stays and contacts are
    // still recorded.
    static inline std::vector<std::string>* log = nullptr;

    // Counts trigger and collision stays together.
    int stays = 0;
    // Holds the contacts of the latest collision enter only; each new one overwrites them, along
    // with enterOwn.
    std::vector<ContactPoint2D> enterContacts;
    const Collider2D* enterOwn = nullptr;

    void OnTriggerEnter2D(Collider2D& other) override { Write("TriggerEnter", other); }
    void OnTriggerStay2D(Collider2D&) override { ++stays; }
    void OnTriggerExit2D(Collider2D& other) override { Write("TriggerExit", other); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        Write("CollisionEnter", *c.other);
        enterOwn = c.own;
        // Sized first, because GetContacts fills a buffer the caller provides.
        enterContacts.assign(c.ContactCount(), {});
        c.GetContacts(enterContacts.data(), int(enterContacts.size()));
    }
    void OnCollisionStay2D(const Collision2D&) override { ++stays; }
    void OnCollisionExit2D(const Collision2D& c) override { Write("CollisionExit", *c.other); }

private:
    void Write(const char* what, const Collider2D& other) {
        if (log) log->push_back(gameObject->name + "." + what + "(" + other.gameObject->name + ")");
    }
};

// A fresh engine per test, stepped one physics step (0.02 s) per frame.
class PhysicsTest : public testing_support::EngineFixture {
protected:
    std::vector<std::string> journal;

    // A fixture that overrides this must call it, as otherwise its journal stays empty.
    void SetUp() override { Journal::log = &journal; }
    // The list goes away with the fixture, so the pointer is cleared before it can dangle.
    void TearDown() override { Journal::log = nullptr; }

    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            Frame(0.02);
    }
    // The layer is set before any collider can be added.
    static GameObject* Make(const std::string& name, Vector2 at, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->layer = layer;
        go->transform->SetPosition({at.x, at.y, 0});
        return go;
    }
    static BoxCollider2D* AddBox(GameObject* go, Vector2 size, bool trigger = false) {
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return box;
    }
    static CircleCollider2D* AddCircle(GameObject* go, float radius, bool trigger = false) {
        auto* circle = go->AddComponent<CircleCollider2D>();
        circle->SetRadius(radius);
        circle->SetIsTrigger(trigger);
        return circle;
    }
    static Rigidbody2D* AddBody(GameObject* go, RigidbodyType2D type = RigidbodyType2D::Dynamic,
                                float gravityScale = 1) {
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->SetBodyType(type);
        rb->SetGravityScale(gravityScale);
        return rb;
    }
    // Static ground whose top is at y = top.
    GameObject* Ground(float top = 0, float width = 20) {
        GameObject* ground = Make("ground", {0, top - 0.5f});
        AddBox(ground, {width, 1});
        return ground;
    }
};

} // namespace physics_test
