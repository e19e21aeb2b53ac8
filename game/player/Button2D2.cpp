/*
 * Splits a click into two halves: Press marks the hold and zeroes the timer that Update advances,
 * and Release ends the hold and runs the callback. World and widget pointer events both feed this
 * pair, with isDown linking the halves.
 */
#include "game/player/Button2D2.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Animator.h"
#include "game/base/LevelInPlay.h"
#include "game/base/PanelsShown.h"

namespace game {

void Button2D2::Describe(engine::ComponentTypeBuilder<Button2D2>& b) {
    ENGINE_FIELDS(b, callback, anim);
    ENGINE_METHODS(b, Press, Release);
    ENGINE_STATE(b, isDown, timer);
}

void Button2D2::Start() {
    if (!anim) anim = GetComponent<engine::Animator>();
}

void Button2D2::Update() {
    if (isDown) timer += engine::Time::DeltaTime();
}

void Button2D2::Press() {
    if (PanelsShown::Any(PanelsShown::Message | PanelsShown::NoInternet) || LevelInPlay::isDone)
        return;
    if (engine::Animator* a = anim.Get()) a->SetBool("isHolding", true);
    isDown = true;
    timer = 0;
}

// Panels and the level's state are not checked again here, so a hold begun before a panel opened
// still ends in the callback.
void Button2D2::Release() {
    // Only a press this button took ends here: a stray release (the press was refused) is
    // no click.
    if (!isDown) return;
    // Cleared before the callback runs, so a second release of the same press stops at the check
    // above.
    isDown = false;
    if (engine::Animator* a = anim.Get()) {
        a->SetBool("isHolding", false);
        if (timer < kTapTime) a->SetTrigger("Click");
    }
    callback.Invoke();
}

void Button2D2::OnPointerPressWorld(const engine::PointerEventData&) {
    Press();
}

void Button2D2::OnPointerReleaseWorld(const engine::PointerEventData&) {
    Release();
}

void Button2D2::OnPointerDown(const engine::PointerEventData&) {
    Press();
}

void Button2D2::OnPointerUp(const engine::PointerEventData&) {
    Release();
}

} // namespace game
