/*
 * Turns each frame's pointer events and key bindings into handler calls on UI and world objects.
 * Input() brings the UI up to date, routes every event through Down, Move or Up, and polls the
 * bindings last. A state per pointer id lives from press to release and remembers which object
 * took the press and which takes the drag. Handlers can press, release or destroy things while
 * they run, so the routing hands them copies of the event data and finds a state again by id
 * before relying on it after a call.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/KeyBinding.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <algorithm>

namespace engine {

namespace {
// The system constructed last; Get() answers from it without asking the engine.
EventSystem* current = nullptr;
} // namespace

EventSystem::EventSystem() {
    current = this;
    states.reserve(16);
    bindings.reserve(16);
}

EventSystem::~EventSystem() {
    // A newer system may have taken over, and its registration must survive this one's end.
    if (current == this) current = nullptr;
}

EventSystem* EventSystem::Get() {
    if (current) return current;
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    if (auto* existing = engine->GetSystem<EventSystem>()) return current = existing;
    // The constructor sets `current`, so a nested Get() during the calls below finds this system
    // instead of making a second one.
    auto made = std::make_unique<EventSystem>();
    // Taken before the move hands ownership to the engine.
    EventSystem* system = made.get();
    engine->AdoptSystem(std::move(made));
    UISystem::Get(); // and the rest of the UI's systems with it
    return system;
}

GameObject* EventSystem::UiObjectAt(Vector2 screen) const {
    UISystem* ui = UISystem::Get();
    Graphic* hit = ui ? ui->Raycast(screen) : nullptr;
    return hit ? hit->gameObject : nullptr;
}

bool EventSystem::IsPointerOverUI(Vector2 screen) const {
    return UiObjectAt(screen) != nullptr;
}

EventSystem::PointerState* EventSystem::Find(int id) const {
    for (const auto& s : states)
        if (s->id == id) return s.get();
    return nullptr;
}

GameObject* EventSystem::PressedObject(int pointerId) const {
    PointerState* s = Find(pointerId);
    if (!s) return nullptr;
    // A press on the UI never sets `world`, so once a drag has let go of the pressed object this
    // returns null.
    if (GameObject* press = s->data.pointerPress.Get()) return press;
    return s->world.Get();
}

void EventSystem::Erase(int id) {
    std::erase_if(states, [id](const auto& s) { return s->id == id; });
}

// ---- the frame ----

bool EventSystem::NeedsHitTest() const {
    for (const PointerEvent& e : engine::Input::PointerEvents()) {
        // Presses and releases need to know what lies under them.
        if (e.phase != PointerPhase::Moved && e.phase != PointerPhase::Stationary) return true;
        // As Move: a pointer that stays where it was and drags nothing looks nothing up.
        PointerState* s = Find(e.id);
        // A moving pointer without a state was never pressed, and Input() ignores it, so it needs
        // no lookup either.
        if (s && (e.position != s->data.position || s->data.dragging)) return true;
    }
    return false;
}

void EventSystem::Input() {
    if (UISystem* ui = UISystem::Get()) {
        // Routing reads the UI as it stands now, before any handler changes it. A finger held
        // still asks nothing of the UI, so a frame of only those keeps to one walk (at render).
        bool routing = NeedsHitTest() || (!bindings.empty() && engine::Input::AnyKeyDown());
        if (routing)
            ui->Refresh();
        else
            ui->PrepareInput();
    }
    for (const PointerEvent& e : engine::Input::PointerEvents()) {
        switch (e.phase) {
        case PointerPhase::Began: {
            // A second press under an id still held means its release never arrived: the old press
            // ends as canceled, without a click, before the new one starts.
            if (PointerState* stale = Find(e.id)) {
                Up(*stale, e.position, true);
                Erase(e.id);
            }
            states.push_back(std::make_unique<PointerState>());
            PointerState& s = *states.back();
            s.id = e.id;
            Down(s, e.position);
            break;
        }
        case PointerPhase::Moved:
        case PointerPhase::Stationary:
            if (PointerState* s = Find(e.id)) Move(*s, e.position);
            break;
        case PointerPhase::Ended:
        case PointerPhase::Canceled:
            if (PointerState* s = Find(e.id)) {
                Up(*s, e.position, e.phase == PointerPhase::Canceled);
                // Erased by id, not through `s`, because a handler run by Up() may already have
                // removed the state.
                Erase(e.id);
            }
            break;
        }
    }
    // A binding's handler may hide widgets and so remove bindings: walk a copy.
    if (bindings.empty()) return;
    polling.assign(bindings.begin(), bindings.end());
    // Searching the live list skips bindings that an earlier handler removed, whose pointers may
    // no longer be valid.
    for (KeyBinding* b : polling)
        if (std::find(bindings.begin(), bindings.end(), b) != bindings.end()) b->Poll(*this);
}

void EventSystem::Down(PointerState& s, Vector2 position) {
    s.data = {};
    s.data.pointerId = s.id;
    s.data.position = s.data.pressPosition = position;
    s.data.pressTime = Time::UnscaledNow();
    // A simulated press goes straight to its target, even if another element covers it.
    GameObject* hit = s.simulatedTarget ? s.simulatedTarget.Get() : UiObjectAt(position);
    s.data.pointerCurrent = hit;
    if (!hit) {
        // Nothing on the canvases: the world object under the finger, if any.
        GameObject* world = worldPicker ? worldPicker(position) : nullptr;
        s.world = world;
        if (world) {
            PointerEventData data = s.data;
            Execute<IWorldPointerHandler>(
                world, [&](IWorldPointerHandler& h) { h.OnPointerPressWorld(data); });
        }
        return;
    }
    GameObject* press = FindHandler<IPointerDownHandler>(hit);
    // A widget that handles only clicks must still own the press, since Up() compares the click's
    // receiver with it. The search climbs from the hit, so a press on a button's label reaches the
    // button.
    if (!press) press = FindHandler<IPointerClickHandler>(hit);
    s.data.pointerPress = press;
    // Presses without a pointer never drag.
    s.data.pointerDrag = s.simulatedTarget ? nullptr : FindHandler<IDragHandler>(hit);
    s.eligibleForClick = true;
    PointerEventData data = s.data;
    Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::Move(PointerState& s, Vector2 position) {
    // A held pointer is skipped only before its drag starts; while dragging it goes on, so OnDrag
    // arrives with a zero delta.
    if (position == s.data.position && !s.data.dragging) return;
    s.data.delta = position - s.data.position;
    s.data.position = position;
    if (!s.simulatedTarget) s.data.pointerCurrent = UiObjectAt(position);
    GameObject* drag = s.data.pointerDrag.Get();
    if (!drag) return;
    // Kept aside because OnBeginDrag may release this pointer and free `s`.
    int id = s.id;
    if (!s.data.dragging) {
        float threshold = std::max(0.0f, dragThreshold);
        // Squared lengths avoid a root. With a threshold of 10, a move of (6, 7) gives 85 < 100
        // and waits, while (6, 8) gives exactly 100 and drags.
        if ((position - s.data.pressPosition).SqrLength() < threshold * threshold) return;
        s.data.dragging = true;
        PointerEventData data = s.data;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    }
    PointerState* state = Find(id);
    if (!state) return;
    // Dragging something else (the list under a button) lets go of the pressed object.
    GameObject* press = state->data.pointerPress.Get();
    if (press && press != drag) {
        // Cleared before the handler runs, so the later release sends this object neither a second
        // OnPointerUp nor a click.
        state->data.pointerPress = nullptr;
        state->eligibleForClick = false;
        PointerEventData data = state->data;
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        if (!(state = Find(id))) return;
    }
    PointerEventData data = state->data;
    Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Up(PointerState& s, Vector2 position, bool canceled) {
    s.data.delta = position - s.data.position;
    s.data.position = position;
    GameObject* over = s.simulatedTarget ? s.simulatedTarget.Get() : UiObjectAt(position);
    s.data.pointerCurrent = over;
    // Copies: the state may go while its handlers run.
    PointerEventData data = s.data;
    GameObject* press = data.pointerPress.Get();
    // OnEndDrag goes only to a drag that really began; a press that stayed within the threshold
    // has none to end.
    GameObject* drag = data.dragging ? data.pointerDrag.Get() : nullptr;
    GameObject* world = s.world.Get();
    // Decided before any handler runs, so an OnPointerUp that hides or moves widgets cannot change
    // the outcome. The pressed object must itself be the nearest click handler above the lift
    // point: a child that took the press through IPointerDownHandler alone gets no click, and
    // neither does its parent.
    bool click = !canceled && s.eligibleForClick && press &&
                 FindHandler<IPointerClickHandler>(over) == press;
    if (press)
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (click)
        Execute<IPointerClickHandler>(press,
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    if (drag) Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    if (world) {
        Execute<IWorldPointerHandler>(
            world, [&](IWorldPointerHandler& h) { h.OnPointerReleaseWorld(data); });
        // Lifted over the object it pressed, with nothing on the canvases in between.
        if (!canceled && worldPicker && !UiObjectAt(position) && worldPicker(position) == world)
            Execute<IWorldPointerHandler>(
                world, [&](IWorldPointerHandler& h) { h.OnPointerClickWorld(data); });
    }
}

// ---- presses without a pointer ----

void EventSystem::PressObject(GameObject* target, int pointerId) {
    if (!target) return;
    // Pressing again under the same id cancels the earlier press where it last was.
    if (PointerState* stale = Find(pointerId)) {
        Up(*stale, stale->data.position, true);
        Erase(pointerId);
    }
    Vector2 centre;
    if (auto* rect = target->GetComponent<RectTransform>()) {
        Rect r = rect->ScreenRect();
        centre = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    states.push_back(std::make_unique<PointerState>());
    PointerState& s = *states.back();
    s.id = pointerId;
    // Set before Down(), which reads it to choose the target and to rule out dragging.
    s.simulatedTarget = target;
    Down(s, centre);
}

void EventSystem::ReleaseObject(int pointerId, bool click) {
    PointerState* s = Find(pointerId);
    if (!s) return;
    // `click` false takes the canceled path: the object still gets its OnPointerUp, but no click.
    Up(*s, s->data.position, !click);
    Erase(pointerId);
}

void EventSystem::AddKeyBinding(KeyBinding* binding) {
    // Adding twice keeps one entry, so a binding is polled once a frame and one removal is enough.
    if (std::find(bindings.begin(), bindings.end(), binding) == bindings.end())
        bindings.push_back(binding);
}

void EventSystem::RemoveKeyBinding(KeyBinding* binding) {
    std::erase(bindings, binding);
}

} // namespace engine
