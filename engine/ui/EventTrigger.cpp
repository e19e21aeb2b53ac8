/*
 * Passes each pointer event on to the content binding of the same kind, with its data converted to
 * a value.
 */
#include "engine/ui/EventTrigger.h"

namespace engine {

namespace {
void Raise(const EventBinding& binding, const PointerEventData& data) {
    // Unbound events skip the conversion. They still count as handled: FindHandler() looks only at
    // the interfaces, so a trigger bound just for clicks also keeps drags from a list above it.
    if (binding.Empty()) return;
    binding.Invoke(ValueTraits<PointerEventData>::ToValue(data));
}
} // namespace

void EventTrigger::Describe(ComponentTypeBuilder<EventTrigger>& b) {
    ENGINE_FIELDS(b, pointerDown, pointerUp, pointerClick, beginDrag, drag, endDrag);
}

void EventTrigger::OnPointerDown(const PointerEventData& data) {
    Raise(pointerDown, data);
}
void EventTrigger::OnPointerUp(const PointerEventData& data) {
    Raise(pointerUp, data);
}
void EventTrigger::OnPointerClick(const PointerEventData& data) {
    Raise(pointerClick, data);
}
void EventTrigger::OnBeginDrag(const PointerEventData& data) {
    Raise(beginDrag, data);
}
void EventTrigger::OnDrag(const PointerEventData& data) {
    Raise(drag, data);
}
void EventTrigger::OnEndDrag(const PointerEventData& data) {
    Raise(endDrag, data);
}

} // namespace engine
