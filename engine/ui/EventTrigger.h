#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventBinding.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

// Content's way to wire a widget's pointer events to methods of any component (a direction
// button's down and up, a stick's drag). Methods that take an argument and have no literal
// one bound get the pointer data (a record, see PointerEvents.h).
class EventTrigger final : public Component,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler {
public:
    EventBinding pointerDown;
    EventBinding pointerUp;
    EventBinding pointerClick;
    EventBinding beginDrag;
    EventBinding drag;
    EventBinding endDrag;

    static void Describe(ComponentTypeBuilder<EventTrigger>& b);

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
};

} // namespace engine
