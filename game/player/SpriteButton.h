#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventBinding.h"
#include "engine/ui/PointerEvents.h"

namespace game {

// A plain clickable sprite: a press calls `action`, with no gate of its own.
class SpriteButton : public engine::Component,
                     public engine::IWorldPointerHandler,
                     public engine::IPointerDownHandler {
public:
    engine::EventBinding action;

    static void Describe(engine::ComponentTypeBuilder<SpriteButton>& b);

    void Press();

    void OnPointerPressWorld(const engine::PointerEventData& data) override;
    void OnPointerDown(const engine::PointerEventData& data) override;
};

} // namespace game
