/*
 * Tracks which pointer holds a button, decides whether it accepts input and tints the target
 * graphic to match. State changes end in ShowState, which works the tint out afresh, and
 * LateUpdate repeats that. Clicks and Press run `onClick` only while IsInteractable holds.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Button::Describe(ComponentTypeBuilder<Button>& b) {
    ENGINE_FIELDS(b, onClick);
    // Goes through the setter so that a write also drops a held press and refreshes the tint.
    b.Property<bool>("interactable", &Button::IsInteractable, &Button::SetInteractable);
    ENGINE_FIELDS(b, targetGraphic, normalColor, pressedColor, disabledColor);
    ENGINE_METHODS(b, Press);
}

bool Button::IsInteractable() const {
    if (!interactable) return false;
    for (Transform* t = transform; t; t = t->Parent()) {
        auto* group = t->gameObject->GetComponent<CanvasGroup>();
        // A disabled group neither blocks nor ends the walk.
        if (!group || !group->Enabled()) continue;
        if (!group->interactable) return false;
        // Checked after the group's own flag, so this group can still block; only those above it
        // are skipped.
        if (group->ignoreParentGroups) break;
    }
    return true;
}

void Button::SetInteractable(bool value) {
    interactable = value;
    if (!value) pressedBy = kNone;
    if (state.awake) ShowState();
}

Graphic* Button::Target() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return gameObject ? gameObject->GetComponent<Graphic>() : nullptr;
}

void Button::ShowState() {
    Graphic* g = Target();
    if (!g) return;
    g->stateTint = !IsInteractable() ? disabledColor : IsPressed() ? pressedColor : normalColor;
}

void Button::Start() {
    ShowState();
}

void Button::OnEnable() {
    ShowState();
}

void Button::OnDisable() {
    // Hidden while held: shown again, it is not pressed.
    pressedBy = kNone;
    ShowState();
}

void Button::LateUpdate() {
    // A canvas group above may have switched interaction off during the frame.
    ShowState();
}

void Button::OnPointerDown(const PointerEventData& data) {
    // A second pointer cannot take over a button already held.
    if (!IsInteractable() || IsPressed()) return;
    pressedBy = data.pointerId;
    ShowState();
}

void Button::OnPointerUp(const PointerEventData& data) {
    // While pointer 1 holds the button, releasing pointer 2 changes nothing.
    if (data.pointerId != pressedBy) return;
    pressedBy = kNone;
    ShowState();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

void Button::Press() {
    if (!IsInteractable() || !IsActiveAndEnabled()) return;
    onClick.Invoke();
}

} // namespace engine
