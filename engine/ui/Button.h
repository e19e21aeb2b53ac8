#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/EventBinding.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;

// A widget that does something when tapped: `onClick` runs on a press and release over it.
// While not interactable (itself, or a canvas group above it) it ignores pointers but still
// blocks them. Its target graphic (default: the Graphic on this object) shows the state by a
// tint: normal, pressed, disabled.
class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
public:
    EventBinding onClick;
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    static void Describe(ComponentTypeBuilder<Button>& b);

    bool IsInteractable() const;
    void SetInteractable(bool value);
    bool IsPressed() const { return pressedBy != kNone; }
    // Clicks it as a tap would (automation, tests); nothing when not interactable.
    void Press();

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    static constexpr int kNone = 0x7fffffff;
    Graphic* Target() const;
    void ShowState();

    int pressedBy = kNone; // pointer holding it
};

} // namespace engine
