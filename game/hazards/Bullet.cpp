/*
 * Fires one reusable bullet and puts it away again. Shoot places it, makes its body dynamic and
 * pushes it; the first collision passes the struck object to KillHeroShotBy and calls SetDefault,
 * which hides the bullet until the next Shoot.
 */
#include "game/hazards/Bullet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/fx/SoundManager.h"
#include "game/hazards/ShotHit.h"

namespace game {

void Bullet::Describe(engine::ComponentTypeBuilder<Bullet>& b) {
    ENGINE_FIELDS(b, rb, shotSFX);
    ENGINE_METHODS(b, SetDefault);
}

void Bullet::Awake() {
    if (!rb) rb = GetComponent<engine::Rigidbody2D>();
    if (!rb) engine::Log::Warning("Bullet ", gameObject->name, ": no body to fire");
}

bool Bullet::IsFlying() const {
    engine::Rigidbody2D* body = rb.Get();
    // All three must hold: a hidden bullet does not count as flying, whatever its body type.
    return body && body->IsDynamic() && gameObject->ActiveInHierarchy();
}

void Bullet::Shoot(float power, engine::Vector2 pos, engine::Vector2 dir) {
    // Shown first: a bullet that content keeps hidden finds its body as it first shows.
    transform->SetPosition(engine::Vector3(pos.x, pos.y, transform->Position().z));
    gameObject->SetActive(true);
    engine::Rigidbody2D* body = rb.Get();
    if (!body) return;
    body->SetPosition(pos);
    // Dynamic before the impulse, which a kinematic body would ignore.
    body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    // Cleared so that a bullet fired again in mid-flight does not add its old speed to the new
    // shot.
    body->SetVelocity({0, 0});
    body->AddForce(dir * power, engine::ForceMode2D::Impulse);
    if (auto* sound = SoundManager::Instance.Get()) sound->PlaySFX(shotSFX, 1, 0);
}

void Bullet::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::Rigidbody2D* body = rb.Get();
    // A contact made at rest must not kill or reset anything.
    if (!body || body->IsKinematic()) return;
    KillHeroShotBy(collision.OtherObject(), *transform);
    SetDefault();
}

void Bullet::SetDefault() {
    if (engine::Rigidbody2D* body = rb.Get()) {
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
        // The turn picked up in flight or on impact is removed, so that each shot starts with the
        // same rotation.
        body->SetRotation(0);
    }
    gameObject->SetActive(false);
}

} // namespace game
