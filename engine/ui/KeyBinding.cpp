/*
 * Turns key and button states into presses on a widget. Names become codes when the component is
 * enabled, and Poll compares those codes with the input to open or close one press through the
 * event system. `held` records that a press is open, so Poll and OnDisable know whether a release
 * is owed.
 */
#include "engine/ui/KeyBinding.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/KeyNames.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Each binding presses as its own pointer, below every real one.
int nextPointerId = -1000;
} // namespace

void KeyBinding::Describe(ComponentTypeBuilder<KeyBinding>& b) {
    ENGINE_FIELDS(b, keys, target, onlyWhenReachable);
}

void KeyBinding::SetKeys(std::vector<std::string> names) {
    keys = std::move(names);
    // A size no real list has, so the next Poll resolves again even when the new list is as long
    // as the old.
    resolvedFrom = size_t(-1);
}

void KeyBinding::Resolve() {
    codes.clear();
    for (const std::string& name : keys) {
        int code = KeyNames::ToCode(name);
        if (code == KeyNames::kUnknown)
            Log::Warning("KeyBinding on ", gameObject->name, ": no key is named \"", name, "\"");
        else
            codes.push_back(code);
    }
    resolvedFrom = keys.size();
}

GameObject* KeyBinding::Target() const {
    GameObject* t = target.Get();
    return t ? t : gameObject;
}

void KeyBinding::OnEnable() {
    // Taken once and kept through later enables; 0 means none yet. Ids count down: -1000, then
    // -1001.
    if (pointerId == 0) pointerId = nextPointerId--;
    Resolve();
    if (EventSystem* events = EventSystem::Get()) events->AddKeyBinding(this);
}

void KeyBinding::OnDisable() {
    EventSystem* events = EventSystem::Get();
    if (!events) return;
    events->RemoveKeyBinding(this);
    // Hidden while held: the widget is let go of, without a click.
    if (held) events->ReleaseObject(pointerId, false);
    held = false;
}

bool KeyBinding::Reachable(EventSystem& events, GameObject* widget) const {
    auto* rect = widget->GetComponent<RectTransform>();
    if (!rect) return true;
    Rect r = rect->ScreenRect();
    GameObject* hit = events.UiObjectAt({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    // A hit on a child, such as a label inside a button, counts as reaching the widget.
    for (Transform* t = hit ? hit->transform : nullptr; t; t = t->Parent())
        if (t->gameObject == widget) return true;
    return false;
}

void KeyBinding::Poll(EventSystem& events) {
    if (resolvedFrom != keys.size()) Resolve();
    bool down = false, any = false;
    for (int code : codes) {
        down = down || Input::GetKeyDown(code);
        any = any || Input::GetKey(code);
    }
    GameObject* widget = Target();
    if (!held) {
        if (!down || !widget->ActiveInHierarchy()) return;
        if (onlyWhenReachable && !Reachable(events, widget)) return;
        // Set before the press goes out, so a disable during it already finds a press to release.
        held = true;
        events.PressObject(widget, pointerId);
    } else if (!any) {
        held = false;
        events.ReleaseObject(pointerId, true);
    }
}

} // namespace engine
