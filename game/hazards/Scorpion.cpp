/*
 * Gives a FloorWalker its sting and its death by saw. A bump and a touch differ only in the
 * animation and in the bump's test for a dead hero; both go through Sting, which stops the walk
 * and starts the delayed kill.
 */
#include "game/hazards/Scorpion.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "game/fx/EffectManager.h"
#include "game/fx/SoundManager.h"
#include "game/player/PlayerController.h"

namespace game {

void Scorpion::Describe(engine::ComponentTypeBuilder<Scorpion>& b) {
    b.Inherit<FloorWalker>();
}

void Scorpion::BumpCatch(PlayerController& hero) {
    if (!hero.isDead) Sting(hero, "attack");
}

void Scorpion::TouchCatch(PlayerController& hero) {
    Sting(hero, "being_attacked");
}

void Scorpion::Sting(PlayerController& hero, const char* animation) {
    if (auto* a = anim.Get()) {
        a->SetAnimation(animation, true);
        // Queued behind the sting so that it does not loop on.
        a->AddAnimation("idle", true, 0);
    }
    StartSequence(DoAttack(&hero));
    // The stand lasts 1 s and the sting lands after 0.2 s, so the scorpion is still in its pause
    // when the hero is hit.
    StandStill(kStopPause);
}

engine::Sequence Scorpion::DoAttack(engine::Ref<PlayerController> hero) {
    co_await engine::WaitSeconds(kStingDelay);
    if (audioSource && SoundManager::IsSFXEnabled()) audioSource->PlayOneShot(attackSFX);
    // The reference is read after the wait, as the hero may have gone meanwhile.
    if (PlayerController* h = hero.Get()) Kill(*h, false, "die2", false);
}

void Scorpion::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject->CompareTag("Saw")) return;
    if (auto* effects = EffectManager::Instance.Get())
        effects->Play(EffectManager::CreatureDeath, engine::Vector3(GetPos().x, GetPos().y, 0));
    if (auto* sound = SoundManager::Instance.Get()) sound->PlaySFX(dieSFX, 1, 0);
    gameObject->SetActive(false);
}

} // namespace game
