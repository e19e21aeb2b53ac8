#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Value.h"
#include "engine/core/ValueTraits.h"
#include "engine/core/Vector2.h"

namespace engine {

class GameObject;

// What a widget learns of the pointer that touches it. Positions are screen pixels (origin
// top left, y down); pointer 0 is the mouse, 1 and up are fingers, negative ids are key
// bindings pressing a widget.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;         // since the previous event of this pointer
    Vector2 pressPosition; // where the pointer went down
    double pressTime = 0;  // unscaled time of the press
    bool dragging = false;
    // The object that took the press (up and click go to it), the one being dragged, and the
    // element under the pointer now.
    Ref<GameObject> pointerPress;
    Ref<GameObject> pointerDrag;
    Ref<GameObject> pointerCurrent;
};

// Widgets implement the events they want; the topmost element under the pointer, or the
// nearest parent that implements the event, receives it. Every enabled component of that
// object that implements it is called.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};
// Always sent to the object that took the press, wherever the pointer is when it lifts.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};
// Press and release over the same object, with no drag of another object in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};
// Every move of a pointer once it has moved past the drag threshold from its press.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

// World objects under the pointer when no UI element takes it (a collider's object, as the
// world picker finds it). Release goes to the pressed object wherever the pointer lifts;
// click follows when it lifts over the same object.
class IWorldPointerHandler {
public:
    virtual ~IWorldPointerHandler() = default;
    virtual void OnPointerPressWorld(const PointerEventData&) {}
    virtual void OnPointerReleaseWorld(const PointerEventData&) {}
    virtual void OnPointerClickWorld(const PointerEventData&) {}
};

// Bound methods that take the event get it as a record: pointerId, position, delta,
// pressPosition, pressTime, dragging.
template <> struct ValueTraits<PointerEventData> {
    static Value ToValue(const PointerEventData& data);
    static bool FromValue(const Value& v, PointerEventData& out);
};

} // namespace engine
