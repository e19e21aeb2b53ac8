#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventBinding.h"
#include "engine/ui/PointerEvents.h"

namespace game {

// A clickable prop of a level (its object needs a collider, so the world press finds it):
// a press calls `callback`, unless a message, no-internet, continue or rewind panel is over
// the level or the level is done.
class Button2D : public engine::Component,
                 public engine::IWorldPointerHandler,
                 public engine::IPointerDownHandler {
public:
    engine::EventBinding callback;

    static void Describe(engine::ComponentTypeBuilder<Button2D>& b);

    void Press();

    void OnPointerPressWorld(const engine::PointerEventData& data) override;
    // Presses made for key bindings and automation arrive as widget presses.
    void OnPointerDown(const engine::PointerEventData& data) override;
};

} // namespace game
