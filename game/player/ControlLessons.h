#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

#include <functional>

namespace engine {
class GameObject;
}

namespace game {

class OnScreenKeyHandler;

// The lessons of the controls overlay: each dims the screen, brings the button it teaches to
// the front, pulses it until the player has used it, then gives the other buttons back. The
// overlay owns one and runs its sequences, so a lesson stops with the overlay; the lesson
// objects and flags are the overlay's fields, set by content and by the buttons.
class ControlLessons {
public:
    explicit ControlLessons(OnScreenKeyHandler& overlay) : keys(overlay) {}

    void ShowMove();
    void ShowZoom();
    void ShowSwitch();
    void ShowSwitch2();
    void ShowHandTrigger();
    // Level 1's: switch heroes, jump, then walk on to the door.
    engine::Sequence SwitchJumpAndWalk();
    // Level 2's: switch heroes.
    engine::Sequence SwitchOnly();

    // The overlay was hidden mid-lesson (the level left, a carrier ridden): the lesson is gone
    // with its sequence, so the buttons it hid come back and nothing stays dimmed or swollen.
    void OnOverlayHidden();
    bool IsRunning() const { return lessonsRunning > 0; }

private:
    engine::Sequence Move();
    engine::Sequence Zoom();
    engine::Sequence HandTrigger();

    void SetOverlayActive(bool active);
    void ShowOnTop(const engine::Ref<engine::GameObject>& object, bool shown);
    void Pulse(const engine::Ref<engine::GameObject>& button);
    void EndPulse(const engine::Ref<engine::GameObject>& button);
    void StopSelectedHero();
    void ShowMoveButtons(bool shown);
    // Jump and climb.
    void ShowActionButtons(bool shown);
    void BringButtonsToFront();
    // A lesson over: the move, action and switch buttons back, above its texts.
    void RestoreButtons();
    // Input back on, and the switch button alone on top with its text, to be pressed.
    void BeginSwitchLesson();
    // Awaited by a lesson: pulses `button` once a frame for as long as `keepPulsing` holds.
    struct PulseWait;
    PulseWait PulseWhile(const engine::Ref<engine::GameObject>& button,
                         std::function<bool()> keepPulsing);

    OnScreenKeyHandler& keys;
    // The taught button swells and shrinks by 1/15 over 60 frames.
    float pulsePhase = 0;
    int lessonsRunning = 0;
    static constexpr float kPulseStep = 3.14159265f / 30;
};

} // namespace game
