#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace game {

// A tap target of a choice level: pressing it counts as a correct choice (`isCorrect`) or
// loses the level. Its object needs a collider, so the world press finds it.
class SelectionHandler : public engine::Component,
                         public engine::IWorldPointerHandler,
                         public engine::IPointerDownHandler {
public:
    bool isCorrect = false;
    // Shown when the target is chosen (a tick or a cross), so the player sees the tap counted.
    engine::Ref<engine::GameObject> mark;
    // A chosen target counts once per attempt; the next attempt plays on a fresh copy.
    bool isSelected = false;

    static void Describe(engine::ComponentTypeBuilder<SelectionHandler>& b);

    void Select();

    void OnPointerPressWorld(const engine::PointerEventData& data) override;
    // Presses made for key bindings and automation arrive as widget presses.
    void OnPointerDown(const engine::PointerEventData& data) override;
};

} // namespace game
