/*
 * Takes one arrow through a repeating cycle of loaded, ready and in flight. Start records both
 * rest positions, Shoot hands the body to the physics, and a collision ends the flight through
 * SetDefault, which starts the slide back out in DoReady. The body type doubles as the flight
 * state, so contacts made at rest are ignored.
 */
#include "game/hazards/Arrow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/TrailRenderer.h"
#include "game/fx/EffectManager.h"
#include "game/hazards/ShotHit.h"

namespace game {

void Arrow::Describe(engine::ComponentTypeBuilder<Arrow>& b) {
    ENGINE_FIELDS(b, trail);
    ENGINE_STATE(b, rb2d, defaultPos, readyPos);
    ENGINE_METHODS(b, SetDefault);
}

void Arrow::Start() {
    rb2d = GetComponent<engine::Rigidbody2D>();
    readyPos = transform->Position();
    restRotation = transform->LocalRotation();
    // Behind the ready point along the arrow's own up axis: ready at y 3 and pointing straight up,
    // it loads at y 2.5.
    defaultPos = readyPos - transform->Up() * kLoadDepth;
    if (engine::Rigidbody2D* body = rb2d.Get()) {
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        body->SetVelocity({0, 0});
    } else {
        engine::Log::Error("Arrow ", gameObject->name, ": no body; it never flies");
    }
    if (engine::TrailRenderer* t = trail.Get()) t->emitting = false;
}

bool Arrow::IsActive() const {
    engine::Rigidbody2D* body = rb2d.Get();
    return body && !body->IsKinematic();
}

void Arrow::Shoot(float power) {
    engine::Rigidbody2D* body = rb2d.Get();
    if (!body) return;
    // An arrow still sliding out leaves from where it is.
    StopAllSequences();
    // The switch must come before the impulse, since a kinematic body does not respond to forces.
    body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    body->AddForce(transform->Up().XY() * power, engine::ForceMode2D::Impulse);
    if (engine::TrailRenderer* t = trail.Get()) {
        // Cleared before emitting, so that no streak is drawn from an earlier position.
        t->Clear();
        t->emitting = true;
    }
}

void Arrow::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!IsActive()) return;
    KillHeroShotBy(collision.OtherObject(), *transform);
    engine::Vector2 at =
        collision.ContactCount() > 0 ? collision.GetContact(0).point : transform->Position().XY();
    if (auto* effects = EffectManager::Instance.Get())
        effects->Play(EffectManager::Impact, {at.x, at.y, 0});
    gameObject->SetActive(false);
    SetDefault();
}

void Arrow::Place(engine::Vector3 at) {
    transform->SetPosition(at);
    // Body and transform are moved together so that neither overwrites the other with an old
    // position.
    if (engine::Rigidbody2D* body = rb2d.Get()) body->SetPosition(at.XY());
}

void Arrow::SetDefault() {
    if (engine::TrailRenderer* t = trail.Get()) {
        t->Clear();
        t->emitting = false;
    }
    if (engine::Rigidbody2D* body = rb2d.Get()) {
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        // A kinematic body still moves by its velocity, so the speed left from the flight has to
        // be cleared.
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
    }
    // Turned back as placed, not to zero: an arrow of a trap on a wall must point out of it.
    Place(defaultPos);
    transform->SetLocalRotation(restRotation);
    // Switched on again before DoReady starts, because a sequence is cut short when its object is
    // off.
    gameObject->SetActive(true);
    StopAllSequences();
    StartSequence(DoReady());
}

engine::Sequence Arrow::DoReady() {
    // The step is per frame: the half unit from the loaded point takes about five frames, and the
    // final Place removes any remainder.
    while (engine::Vector3::Distance(transform->Position(), readyPos) > kSnapDistance) {
        Place(engine::Mathf::MoveTowards(transform->Position(), readyPos, kSlideStep));
        co_await engine::NextFrame{};
    }
    Place(readyPos);
}

} // namespace game
