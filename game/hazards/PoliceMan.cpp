/*
 * Adds the flashlight, the catch and the death by saw to the walk that FloorWalker provides. A
 * bump and a touch each show their own animation, then meet in Catch, which takes the controls
 * away and leaves the kill to a sequence one frame later. The base class decides when the hooks
 * are called; the overrides here only supply the answers and reactions.
 */
#include "game/hazards/PoliceMan.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/fx/EffectManager.h"
#include "game/fx/SoundManager.h"
#include "game/player/PlayerController.h"

namespace game {

namespace {
constexpr const char* kDetect = "1_detect";
constexpr const char* kTouched = "2_idle";
constexpr int kSawKillEffect = 8;
} // namespace

void PoliceMan::Describe(engine::ComponentTypeBuilder<PoliceMan>& b) {
    b.Inherit<FloorWalker>();
    ENGINE_FIELDS(b, whistleFX, flashLight, pos, delta, speed);
}

void PoliceMan::Start() {
    FloorWalker::Start();
    idleTimer = kTurnPause;
    engine::Transform* light = flashLight.Get();
    engine::Transform* anchor = pos.Get();
    // The offset is taken from the level's own placement, so the light has to be placed as it
    // should sit when he faces right.
    if (light && anchor) offset1 = light->Position() - anchor->Position();
    // Only x differs: an offset of 1 with a delta of -2 puts the light at -1 when he faces left.
    offset2 = offset1 + engine::Vector3{delta, 0, 0};
    // Standing still, so he faces right whatever scale the level gave him.
    UpdateFacing();
}

void PoliceMan::Update() {
    if (!active) return;
    FloorWalker::Update();
    engine::Transform* light = flashLight.Get();
    // Runs after the base update, so the light goes by the facing which that update left.
    if (engine::Transform* anchor = pos.Get(); light && anchor)
        light->SetPosition(anchor->Position() + (facing.x < 0 ? offset2 : offset1));
}

void PoliceMan::ShowFlashLight(bool show) {
    if (engine::Transform* light = flashLight.Get()) light->gameObject->SetActive(show);
}

void PoliceMan::BumpCatch(PlayerController& hero) {
    if (auto* skeleton = anim.Get()) skeleton->SetAnimation(kDetect, false);
    // The controls go off at the moment of the catch; he dies a frame later.
    if (!hero.isDead) Catch(hero);
}

void PoliceMan::TouchCatch(PlayerController& hero) {
    PlayLoop(kTouched);
    // The light stays dark until PaceChanged shows it again.
    ShowFlashLight(false);
    Catch(hero);
}

void PoliceMan::Catch(PlayerController& hero) {
    ControlsOff();
    StartSequence(DoAttack(engine::Ref<PlayerController>(&hero)));
    // This cannot cut off the whistle, which DoAttack plays a frame later through the same source.
    if (audioSource) audioSource->Stop();
    StandStill(kCatchPause);
}

void PoliceMan::OnTriggerEnter2D(engine::Collider2D& other) {
    // The saw is dealt with first and returns, so a guard it cuts down does not go on to handle
    // the touch.
    if (other.gameObject->CompareTag("Saw")) {
        engine::Vector3 at = transform->Position();
        if (rb2d) at = {rb2d->Position().x, rb2d->Position().y, at.z};
        if (auto* effects = EffectManager::Instance.Get()) effects->Play(kSawKillEffect, at);
        if (auto* sound = SoundManager::Instance.Get()) sound->PlaySFX(dieSFX, 1);
        gameObject->SetActive(false);
        return;
    }
    Touched(*other.gameObject);
}

engine::Sequence PoliceMan::DoAttack(engine::Ref<PlayerController> ref) {
    co_await engine::NextFrame();
    // The hero is looked up again after the wait, since he may be gone by then.
    PlayerController* hero = ref.Get();
    if (!hero) co_return;
    if (audioSource && SoundManager::IsSFXEnabled()) audioSource->PlayOneShot(whistleFX);
    const char* animation = engine::Random::Range(0, 1) == 1 ? "be detected2" : "be detected";
    Kill(*hero, true, animation, true);
}

} // namespace game
