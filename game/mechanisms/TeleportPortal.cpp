/*
 * Moves heroes and boxes between two linked portals. The portal that was entered checks the tag
 * and its own lock, then hands the object to its pair, which does the rest: it hides and moves the
 * object, waits until it is visible itself, and shows the object again. `last` belongs to the
 * receiving side and keeps an arrival from being sent straight back.
 */
#include "game/mechanisms/TeleportPortal.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/fx/SoundManager.h"

namespace game {

void TeleportPortal::Describe(engine::ComponentTypeBuilder<TeleportPortal>& b) {
    ENGINE_FIELDS(b, other, teleportPoint, sfx);
    ENGINE_STATE(b, last, isVisible);
}

void TeleportPortal::Start() {
    if (!other) engine::Log::Error("TeleportPortal ", gameObject->name, ": no paired portal");
    if (!SoundManager::IsSFXEnabled()) return;
    if (auto* hum = GetComponent<engine::AudioSource>()) hum->Play();
}

void TeleportPortal::OnTriggerEnter2D(engine::Collider2D& collider) {
    // The whole body goes, whichever of its colliders touched the portal.
    engine::GameObject* object = collider.gameObject;
    if (auto* body = collider.AttachedRigidbody()) object = body->gameObject;
    if (!object->CompareTag("Hero") && !object->CompareTag("Box")) return;
    TeleportPortal* exit = other.Get();
    if (!exit || exit == this) return;
    // After an arrival stamped at 10.0, an entry at 10.5 is refused and one at 10.8 goes through.
    if (engine::Time::Now() - last < kLock) return;
    if (auto* sound = SoundManager::Instance.Get()) sound->PlaySFX(sfx, 1, 0);
    exit->Receive(*object);
}

void TeleportPortal::Receive(engine::GameObject& object) {
    last = engine::Time::Now();
    if (!gameObject->ActiveInHierarchy()) return;
    // Runs on this portal, not on the traveller, which is about to be deactivated. The Ref lets
    // the sequence notice if the object is destroyed meanwhile.
    StartSequence(DoReceive(engine::Ref<engine::GameObject>(&object)));
}

engine::Sequence TeleportPortal::DoReceive(engine::Ref<engine::GameObject> object) {
    engine::Transform* exitPoint = teleportPoint ? teleportPoint.Get() : transform;
    if (auto* go = object.Get()) {
        go->SetActive(false);
        // Moved while still hidden, so whatever follows its position heads for the exit during the
        // wait.
        go->transform->SetPosition(exitPoint->Position());
    }
    co_await engine::WaitUntil([this] { return isVisible; });
    co_await engine::WaitSeconds(kShowDelay);
    // Fetched again, since the object may have been destroyed during the waits.
    engine::GameObject* go = object.Get();
    if (!go) co_return;
    exitPoint = teleportPoint ? teleportPoint.Get() : transform;
    // Stamped again on showing: a slow reappearance must not leave the lock run out already.
    last = engine::Time::Now();
    go->SetActive(true);
    go->transform->SetPosition(exitPoint->Position());
    float ownScale = transform->LocalScale().x;
    TeleportPortal* from = other.Get();
    float pairScale = from ? from->transform->LocalScale().x : ownScale;
    // Scales 1 and 1 have the same sign, so the traveller's x scale is flipped; 1 and -1 leave it
    // alone. With the pair gone, its scale is taken as equal and the flip happens.
    if ((ownScale > 0) == (pairScale > 0)) {
        engine::Vector3 s = go->transform->LocalScale();
        go->transform->SetLocalScale({-s.x, s.y, s.z});
    }
    // The push grows with the scale: x scale 1 gives an impulse of -30, -1 gives 30.
    if (go->CompareTag("Box"))
        if (auto* body = go->GetComponent<engine::Rigidbody2D>())
            body->AddForce({ownScale * -kBoxPush, 0}, engine::ForceMode2D::Impulse);
}

} // namespace game
