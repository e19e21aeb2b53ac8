/*
 * Turns a hero's entry into a GiftBoxOpened event and a sound. Start replaces a type that is no
 * gift with coins, so later openings carry a usable one.
 */
#include "game/hazards/GiftBox.h"

#include "engine/core/EventChannel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "game/base/GameEvents.h"
#include "game/fx/SoundManager.h"

namespace game {

void GiftBox::Describe(engine::ComponentTypeBuilder<GiftBox>& b) {
    ENGINE_FIELDS(b, collectSFX, type);
}

void GiftBox::Start() {
    if (!IsGiftType(type)) {
        engine::Log::Error("GiftBox ", gameObject->name, ": no gift of type ", int(type),
                           "; offering coins");
        type = GiftType::Coin;
    }
}

void GiftBox::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject->CompareTag("Hero")) Open();
}

void GiftBox::Open() {
    uint64_t step = engine::Time::PhysicsStepCount();
    // The stored step starts at the largest 64-bit value, which no real count reaches, so the
    // first opening passes.
    if (step == openedAtStep) return;
    openedAtStep = step;
    GiftBoxOpened opened{gameObject, type};
    engine::EventChannel<GiftBoxOpened>::Raise(opened);
    // Read only after Raise, since the event object carries the answer back.
    if (!opened.heard) engine::Log::Warning("GiftBox ", gameObject->name, ": no gift offer");
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlaySFX(collectSFX, 1, 0);
}

} // namespace game
