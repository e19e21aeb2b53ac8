/*
 * Breaks a stone on contact with a hero or the ground: sound, vibration and a small camera shake,
 * then the object is hidden and debris plays where it was. The object's own active flag marks it
 * as broken, so activating it again makes it breakable again.
 */
#include "game/mechanisms/RockPiece.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "game/base/Vibration.h"
#include "game/fx/EffectManager.h"
#include "game/fx/SoundManager.h"
#include "game/player/CameraShake.h"

namespace game {

void RockPiece::Describe(engine::ComponentTypeBuilder<RockPiece>& b) {
    ENGINE_FIELDS(b, breakSFX);
    ENGINE_METHODS(b, Shatter);
}

void RockPiece::OnCollisionEnter2D(const engine::Collision2D& collision) {
    const std::string& tag = collision.OtherTag();
    if (tag == "Hero" || tag == "Ground") Shatter();
}

void RockPiece::Shatter() {
    // Two contacts in one step break it once.
    if (!gameObject->ActiveSelf()) return;
    if (auto* sound = SoundManager::Instance.Get()) sound->PlaySFX(breakSFX, 0.3f, 0);
    Vibration::Vibrate(20);
    if (auto* camera = CameraShake::Instance.Get()) camera->Shake(0.05f, 0.05f);
    // Hides the stone rather than destroying it; this is also what makes the guard at the top turn
    // a second call away.
    gameObject->SetActive(false);
    if (auto* effects = EffectManager::Instance.Get())
        effects->Play(EffectManager::RockShatter, transform->Position());
}

} // namespace game
