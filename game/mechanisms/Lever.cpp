/*
 * Handles a lever that a hero flips through the on-screen button, driving the LeverTargets of its
 * colour under the same parent. Start collects the targets; entering the trigger offers the lever
 * to OnScreenKeyHandler and leaving withdraws it. CallTriggerEvent toggles `isTriggered`, tells
 * the targets, sets the screen to match and starts DoTrigger to swing the handle. The targets are
 * told at once and do not wait for the swing.
 */
#include "game/mechanisms/Lever.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "game/base/LevelInPlay.h"
#include "game/base/PrefInfo.h"
#include "game/fx/SoundManager.h"
#include "game/mechanisms/LeverScreen.h"
#include "game/mechanisms/LeverTarget.h"
#include "game/player/OnScreenKeyHandler.h"
#include "game/player/PlayerController.h"

#include <vector>

namespace game {

void Lever::Describe(engine::ComponentTypeBuilder<Lever>& b) {
    ENGINE_FIELDS(b, type, buttonTransform, triggerListenners, playerMask, onSFX, offSFX,
                  leverScreen, direction);
    ENGINE_METHODS(b, CallTriggerEvent);
    // Set as it runs; a clone of a live one carries it over.
    ENGINE_STATE(b, isTriggered);
}

void Lever::Start() {
    // The search replaces whatever the list held, so a lever without a parent ends up with no
    // targets.
    triggerListenners.clear();
    engine::Transform* parent = transform->Parent();
    if (!parent) return;
    std::vector<LeverTarget*> found;
    parent->gameObject->GetComponentsInChildren(found, true);
    for (LeverTarget* target : found)
        if (target->LeverColor() == type) triggerListenners.emplace_back(target);
    if (leverScreen && triggerListenners.empty())
        engine::Log::Warning("Lever ", gameObject->name, ": a screen but no ", ColorTypeName(type),
                             " camera to show");
}

void Lever::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!(engine::Layers::Mask(other.gameObject->layer) & playerMask)) return;
    auto* hero = other.gameObject->GetComponentInParent<PlayerController>();
    if (!hero || hero->isDead) return;
    int level = LevelInPlay::level;
    int abTest = PrefInfo::Get_LevelABTest();
    auto* keys = OnScreenKeyHandler::Instance.Get();
    // The hand lesson belongs to level 4 in test group 0 and to level 5 in group 1; the saved flag
    // keeps it from showing twice.
    if (((level == 4 && abTest == 0) || (level == 5 && abTest == 1)) &&
        PrefInfo::kHandTut.Get() == 0) {
        PrefInfo::kHandTut.Set(1);
        if (keys) keys->ShowHandTriggerTut();
    }
    if (keys) keys->OnTriggerRemote(this, !isTriggered, hero->id, PrefInfo::kCamTut.Get() == 0);
}

void Lever::OnTriggerExit2D(engine::Collider2D& other) {
    if (!gameObject->ActiveInHierarchy()) return;
    if (!other.gameObject->CompareTag("Hero") && !other.gameObject->CompareTag("Box")) return;
    if (!(engine::Layers::Mask(other.gameObject->layer) & playerMask)) return;
    auto* hero = other.gameObject->GetComponentInParent<PlayerController>();
    // Unlike on entry, a dead hero is not turned away, so one that died within reach still has its
    // offer withdrawn.
    if (!hero) return;
    if (auto* keys = OnScreenKeyHandler::Instance.Get()) keys->OffTriggerRemote(hero->id);
}

void Lever::CallTriggerEvent() {
    if (PrefInfo::kCamTut.Get() == 0) PrefInfo::kCamTut.Set(1);
    lastDir = direction;
    isTriggered = !isTriggered;
    // The first target still present decides the screen's state for all of them.
    LeverTarget* first = nullptr;
    for (auto& listener : triggerListenners)
        if ((first = listener.Get())) break;
    auto* sound = SoundManager::Instance.Get();
    if (isTriggered) {
        if (sound) sound->PlaySFX(onSFX, 1, 0);
        for (auto& listener : triggerListenners)
            if (auto* cam = listener.Get()) cam->OnLeverPulled(gameObject);
        // Pulling reverses the rest state: a target that is off at rest switches the screen on
        // now, and off again when the lever goes back.
        if (auto* screen = leverScreen.Get(); screen && first)
            screen->SetActive(!first->IsOnAtRest());
    } else {
        if (sound) sound->PlaySFX(offSFX, 1, 0);
        for (auto& listener : triggerListenners)
            if (auto* cam = listener.Get()) cam->OnLeverPushedBack(gameObject);
        if (auto* screen = leverScreen.Get(); screen && first)
            screen->SetActive(first->IsOnAtRest());
    }
    // A swing still running would pull the handle towards the old side against the new one.
    StopAllSequences();
    if (gameObject->ActiveInHierarchy()) StartSequence(DoTrigger());
}

engine::Sequence Lever::DoTrigger() {
    engine::Quaternion target =
        isTriggered ? engine::Quaternion::Euler(180, 0, 0) : engine::Quaternion::Identity();
    double end = engine::Time::Now() + kSwingTime;
    while (engine::Time::Now() < end) {
        // Slerp starts from the current rotation, so each frame covers a share of what is left and
        // the handle slows as it nears the target. It may not arrive in time, hence the exact
        // rotation set after the loop.
        if (auto* handle = buttonTransform.Get())
            handle->SetLocalRotation(
                engine::Quaternion::Slerp(handle->LocalRotation(), target, kSwingStep));
        co_await engine::NextFrame();
    }
    if (auto* handle = buttonTransform.Get()) handle->SetLocalRotation(target);
}

} // namespace game
