/*
 * Runs each controls lesson as a sequence on the overlay. A Show method sets the flags and starts
 * the sequence, which hides buttons, raises the dimming filter and then the taught button and
 * text, and waits in PulseWhile until an overlay flag changes. The flags in `keys` are the link to
 * the buttons: a lesson reads them every frame and moves on when one flips, so a flag has to be in
 * its waiting state before the wait starts. `lessonsRunning` goes up as a sequence starts and down
 * as it ends, and OnOverlayHidden cleans up for one that was cut short.
 */
#include "game/player/ControlLessons.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Animator.h"
#include "game/base/RefWidgets.h"
#include "game/player/OnScreenKeyHandler.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerManager.h"

#include <cmath>
#include <utility>

namespace game {

void ControlLessons::OnOverlayHidden() {
    // Hidden mid-lesson (the level left, a carrier ridden): the lesson is gone with its
    // sequence, so the buttons it hid come back and nothing stays dimmed or swollen.
    if (lessonsRunning == 0) return;
    // A sequence cut short never reaches its own decrement, so the count is cleared here. It is
    // cleared before Hide, so that a call coming back here from Hide would return at once.
    lessonsRunning = 0;
    keys.Hide();
    SetShown(keys.zoomTutObj, false);
    SetShown(keys.handTutObj, false);
    SetShown(keys.moveTextObj2, false);
    SetShown(keys.moveTextObj3, false);
    ShowMoveButtons(true);
    ShowActionButtons(true);
    // It isn't recorded which button was being taught, so every button a lesson can pulse gets its
    // normal size back; for the others this changes nothing.
    for (const auto* button : {&keys.leftBtn, &keys.rightBtn, &keys.jumpBtn, &keys.switchBtn,
                               &keys.zoomBtn, &keys.triggerRemoteObj})
        EndPulse(*button);
}

void ControlLessons::ShowMove() {
    // Raised before the sequence starts: with the flag down, the first PulseWhile in Move would
    // finish at once and the lesson would flash past.
    keys.isMoveTut = true;
    keys.StartSequence(Move());
}

void ControlLessons::ShowZoom() {
    // The flag stays up once set, as nothing in this class lowers it, so repeated calls don't
    // stack a second zoom lesson on the first.
    if (keys.isZoomTut) return;
    keys.isZoomTut = true;
    keys.StartSequence(Zoom());
}

void ControlLessons::ShowSwitch() {
    // No flag is raised here because the sequence teaches three things in turn and raises the flag
    // of each just before its step.
    keys.StartSequence(SwitchJumpAndWalk());
}

void ControlLessons::ShowSwitch2() {
    keys.isSwitchTut = true;
    keys.StartSequence(SwitchOnly());
}

void ControlLessons::ShowHandTrigger() {
    // This flag works the other way round from the move, jump and switch ones: up means the remote
    // has been used, and HandTrigger pulses for as long as it is down.
    if (keys.isHandTut) return;
    // Both walk buttons are let go before the lesson hides them, so a held one doesn't stay
    // pressed.
    keys.LeftUp();
    keys.RightUp();
    keys.StartSequence(HandTrigger());
}

void ControlLessons::SetOverlayActive(bool active) {
    // A lesson resuming never switches input on under a dead hero: its revival does that.
    PlayerManager* roster = PlayerManager::Instance.Get();
    keys.isActive = active && !(roster && roster->IsAnyHeroDead());
}

// Moving an object to last sibling draws it over its siblings, so the order of calls is the
// stacking order: filter first, then the button, then its text. Raising the filter last would dim
// the button being taught. An unset reference is skipped.
void ControlLessons::ShowOnTop(const engine::Ref<engine::GameObject>& object, bool shown) {
    engine::GameObject* o = object.Get();
    if (!o) return;
    o->transform->SetAsLastSibling();
    o->SetActive(shown);
}

void ControlLessons::Pulse(const engine::Ref<engine::GameObject>& button) {
    engine::GameObject* o = button.Get();
    if (!o) return;
    // The scale swings between 14/15 and 16/15. From phase 0 the first call gives exactly 1, and
    // after 15 steps the phase is half of pi and the scale about 1.067.
    float s = 1 + std::sin(pulsePhase) / 15;
    o->transform->SetLocalScale(engine::Vector3(s, s, 1));
    pulsePhase += kPulseStep;
}

void ControlLessons::EndPulse(const engine::Ref<engine::GameObject>& button) {
    // The phase is shared by all the buttons, so it restarts here and the next lesson's button
    // begins at its normal size rather than mid-swell.
    pulsePhase = 0;
    if (engine::GameObject* o = button.Get()) o->transform->SetLocalScale(engine::Vector3::One());
}

void ControlLessons::StopSelectedHero() {
    if (PlayerManager* roster = PlayerManager::Instance.Get())
        if (PlayerController* hero = roster->Selected()) hero->OnStop();
    keys.LeftUp();
    keys.RightUp();
}

void ControlLessons::ShowMoveButtons(bool shown) {
    SetShown(keys.leftBtn, shown);
    SetShown(keys.rightBtn, shown);
}

void ControlLessons::ShowActionButtons(bool shown) {
    SetShown(keys.jumpBtn, shown);
    SetShown(keys.climbBtn, shown);
}

void ControlLessons::BringButtonsToFront() {
    for (const auto* button : {&keys.jumpBtn, &keys.climbBtn, &keys.zoomBtn, &keys.switchBtn})
        if (engine::GameObject* o = button->Get()) o->transform->SetAsLastSibling();
}

// The zoom button is only moved to the front, not shown: a lesson that hid it decides for itself
// whether it comes back.
void ControlLessons::RestoreButtons() {
    BringButtonsToFront();
    ShowMoveButtons(true);
    ShowActionButtons(true);
    SetShown(keys.switchBtn, true);
}

// Jump and climb are not hidden here; they stay under the filter unless the caller hides them, as
// SwitchOnly does.
void ControlLessons::BeginSwitchLesson() {
    SetOverlayActive(true);
    keys.isSwitchTut = true;
    SetShown(keys.zoomBtn, false);
    ShowOnTop(keys.touchFilter, true);
    ShowOnTop(keys.switchBtn, true);
    ShowOnTop(keys.switchTextObj, true);
    ShowMoveButtons(false);
}

// Checks before it first waits, as a pulse-then-wait loop does: a step already done costs no
// frame, and each later frame pulses in the same pass the loop would have.
struct ControlLessons::PulseWait : engine::WaitUntil {
    explicit PulseWait(std::function<bool()> doneOrPulse)
        : engine::WaitUntil(std::move(doneOrPulse)) {
        // The base already holds the condition by now, so this first check also gives the first
        // pulse. If it is true, await_ready keeps the sequence from suspending at all.
        done = condition();
    }
    bool await_ready() const noexcept { return done; }
    bool done = false;
};

ControlLessons::PulseWait ControlLessons::PulseWhile(const engine::Ref<engine::GameObject>& button,
                                                     std::function<bool()> keepPulsing) {
    // The wait ends on true, so the sense of `keepPulsing` is turned round, and each check that
    // doesn't end it pulses once. The button reference is captured by value, so the wait doesn't
    // depend on the caller's copy.
    return PulseWait([this, button, keepPulsing = std::move(keepPulsing)] {
        if (!keepPulsing()) return true;
        Pulse(button);
        return false;
    });
}

engine::Sequence ControlLessons::Move() {
    ++lessonsRunning;
    // Only the right button, pulsing, with the move texts.
    SetShown(keys.finalTutObj, false);
    // Starts from a known layout whatever was shown before; the left and jump buttons shown here
    // are hidden again below, while the switch button stays under the filter.
    ShowMoveButtons(true);
    SetShown(keys.switchBtn, true);
    SetShown(keys.jumpBtn, true);
    SetShown(keys.switchTextObj, false);
    SetShown(keys.moveTextObj, false);
    SetShown(keys.moveTextObj2, false);
    SetShown(keys.moveTextObj3, false);
    SetShown(keys.jumpTextObj, false);
    ShowOnTop(keys.touchFilter, true);
    ShowActionButtons(false);
    SetShown(keys.leftBtn, false);
    ShowOnTop(keys.rightBtn, true);
    SetShown(keys.zoomBtn, false);
    ShowOnTop(keys.moveTextObj, true);
    // Above the dimmer too, so it reads clearly.
    ShowOnTop(keys.moveTextObj2, true);
    co_await PulseWhile(keys.rightBtn, [this] { return keys.isMoveTut; });
    SetShown(keys.moveTextObj2, false);
    SetShown(keys.touchFilter, false);
    // The first text stays while the hero walks, until the controls next go off.
    co_await PulseWhile(keys.rightBtn, [this] { return keys.isActive; });
    EndPulse(keys.rightBtn);
    SetShown(keys.moveTextObj, false);
    --lessonsRunning;
}

engine::Sequence ControlLessons::Zoom() {
    ++lessonsRunning;
    // Input is off while the lesson appears, and comes on after the half second, so the player
    // sees the text first.
    keys.isActive = false;
    ShowMoveButtons(false);
    ShowActionButtons(false);
    SetShown(keys.switchBtn, false);
    ShowOnTop(keys.touchFilter, true);
    ShowOnTop(keys.zoomBtn, true);
    ShowOnTop(keys.zoomTutObj, true);
    co_await engine::WaitSeconds(0.5f);
    SetOverlayActive(true);
    co_await PulseWhile(keys.zoomBtn, [this] { return !keys.isZooming; });
    EndPulse(keys.zoomBtn);
    SetShown(keys.touchFilter, false);
    SetShown(keys.zoomTutObj, false);
    RestoreButtons();
    --lessonsRunning;
}

engine::Sequence ControlLessons::SwitchJumpAndWalk() {
    ++lessonsRunning;
    keys.isActive = false;
    StopSelectedHero();
    co_await engine::WaitSeconds(0.5f);

    // Switch lesson.
    BeginSwitchLesson();
    co_await PulseWhile(keys.switchBtn, [this] { return keys.isSwitchTut; });
    EndPulse(keys.switchBtn);
    SetShown(keys.touchFilter, false);
    SetShown(keys.switchTextObj, false);
    keys.isActive = false;
    co_await engine::WaitSeconds(0.8f);

    // Jump lesson.
    keys.isJumpTut = true;
    // The filter was hidden after the switch step, so the stack is built again from the filter up,
    // this time with the jump button above it.
    SetShown(keys.jumpTextObj, true);
    ShowOnTop(keys.touchFilter, true);
    ShowOnTop(keys.jumpBtn, true);
    ShowOnTop(keys.jumpTextObj, true);
    ShowMoveButtons(false);
    SetShown(keys.switchBtn, false);
    SetOverlayActive(true);
    co_await PulseWhile(keys.jumpBtn, [this] { return keys.isJumpTut; });
    EndPulse(keys.jumpBtn);
    keys.isActive = false;
    co_await engine::WaitSeconds(1);

    // Final move lesson: walk on to the door.
    ShowOnTop(keys.touchFilter, true);
    ShowOnTop(keys.rightBtn, true);
    ShowActionButtons(false);
    SetShown(keys.finalTutObj, true);
    ShowOnTop(keys.moveTextObj3, true);
    ShowOnTop(keys.finalTutObj, true);
    SetOverlayActive(true);
    keys.isMoveTut = true;
    co_await PulseWhile(keys.rightBtn, [this] { return keys.isMoveTut; });
    SetShown(keys.touchFilter, false);
    SetShown(keys.moveTextObj3, false);
    // As in Move, the pulse goes on without the filter while the hero walks, and stops once input
    // is switched off.
    co_await PulseWhile(keys.rightBtn, [this] { return keys.isActive; });
    EndPulse(keys.rightBtn);
    SetShown(keys.finalTutObj, false);
    SetShown(keys.touchFilter, false);
    RestoreButtons();
    --lessonsRunning;
}

engine::Sequence ControlLessons::SwitchOnly() {
    ++lessonsRunning;
    keys.isActive = false;
    StopSelectedHero();
    co_await engine::WaitSeconds(0.5f);
    BeginSwitchLesson();
    ShowActionButtons(false);
    co_await PulseWhile(keys.switchBtn, [this] { return keys.isSwitchTut; });
    EndPulse(keys.switchBtn);
    SetShown(keys.switchTextObj, false);
    SetShown(keys.finalTutObj, false);
    SetShown(keys.touchFilter, false);
    RestoreButtons();
    // RestoreButtons leaves the zoom button's visibility alone, so this lesson ends with it
    // hidden.
    SetShown(keys.zoomBtn, false);
    SetOverlayActive(true);
    --lessonsRunning;
}

engine::Sequence ControlLessons::HandTrigger() {
    ++lessonsRunning;
    keys.isActive = false;
    ShowMoveButtons(false);
    ShowActionButtons(false);
    SetShown(keys.switchBtn, false);
    SetShown(keys.zoomBtn, false);
    SetShown(keys.zoomTutObj, false);
    ShowOnTop(keys.touchFilter, true);
    ShowOnTop(keys.triggerRemoteObj, true);
    ShowOnTop(keys.handTutObj, true);
    co_await engine::WaitSeconds(0.5f);
    // The lesson's own hand points at the button: the button's small hint would be a second.
    if (engine::Animator* hint = keys.handAnim.Get()) hint->gameObject->SetActive(false);
    SetOverlayActive(true);
    co_await PulseWhile(keys.triggerRemoteObj, [this] { return !keys.isHandTut; });
    EndPulse(keys.triggerRemoteObj);
    SetShown(keys.touchFilter, false);
    SetShown(keys.handTutObj, false);
    RestoreButtons();
    // Needed besides RestoreButtons, which would leave the zoom button hidden as it was at the
    // start.
    SetShown(keys.zoomBtn, true);
    --lessonsRunning;
}

} // namespace game
