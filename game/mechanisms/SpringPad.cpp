/*
 * Launches a hero that enters the pad's trigger: the body is stopped, given one impulse along the
 * pad's up direction, and the animation, sound and vibration follow. Without a rigidbody on the
 * hero's collider nothing happens.
 */
#include "game/mechanisms/SpringPad.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Animator.h"
#include "game/base/Vibration.h"
#include "game/fx/SoundManager.h"

namespace game {

void SpringPad::Describe(engine::ComponentTypeBuilder<SpringPad>& b) {
    ENGINE_FIELDS(b, force, anim, sfx);
}

void SpringPad::Awake() {
    if (!anim) anim = GetComponentInChildren<engine::Animator>(true);
}

void SpringPad::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject->CompareTag("Hero")) return;
    engine::Rigidbody2D* body = other.AttachedRigidbody();
    if (!body) return;
    // The same throw from a fall or a walk: the pad, not the hero, decides the height.
    body->SetVelocity({0, 0});
    engine::Vector3 up = transform->Up();
    // An upright pad with force 200 gives the impulse (0, 200). Being an impulse, it changes speed
    // by force divided by mass, so a heavier body leaves slower.
    body->AddForce(engine::Vector2{up.x, up.y} * force, engine::ForceMode2D::Impulse);
    if (auto* a = anim.Get()) a->SetTrigger("Active");
    if (auto* sound = SoundManager::Instance.Get()) sound->PlaySFX(sfx, 1, 0);
    Vibration::Vibrate(30);
}

} // namespace game
