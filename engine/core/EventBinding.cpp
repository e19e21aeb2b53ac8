/*
 * Runs the calls an event holds and turns its listeners into content values and back. Invoke looks
 * up each listener's target by id at the moment of the call, picks a method by name from the
 * type's method table and runs it under Guarded; the functions added by code follow. The
 * ValueTraits functions handle only the listeners, so calls added by code never reach content.
 */
#include "engine/core/EventBinding.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/detail/Guard.h"

namespace engine {

namespace {
// The method of this name; with overloads, the one that takes an argument when there is one.
const MethodInfo* FindMethod(const ComponentTypeInfo& type, const std::string& name,
                             bool haveArgument) {
    // The first method of that name is the fallback when no overload matches. With an argument at
    // hand and only a method without one, that method is still returned, and its invoke decides
    // whether the call fits.
    const MethodInfo* any = nullptr;
    for (const MethodInfo& m : type.methods) {
        if (m.name != name) continue;
        if (m.takesArgument == haveArgument) return &m;
        if (!any) any = &m;
    }
    return any;
}

// Fills `out` only when the whole record is good. An unknown key, a target that is neither an id
// nor none, or a missing or empty method refuses it; a target of none is accepted and leaves the
// id unset.
bool ListenerFromValue(const Value& v, EventListener& out) {
    auto* record = v.As<ValueRecord>();
    if (!record) return false;
    EventListener listener;
    bool haveMethod = false;
    for (const auto& [key, item] : *record) {
        if (key == "target") {
            if (auto* id = item.As<ObjectId>())
                listener.target = *id;
            else if (!item.IsNone())
                return false;
        } else if (key == "method") {
            auto* name = item.As<std::string>();
            if (!name || name->empty()) return false;
            listener.method = *name;
            haveMethod = true;
        } else if (key == "argument") {
            listener.argument = item;
        } else {
            return false;
        }
    }
    if (!haveMethod) return false;
    out = std::move(listener);
    return true;
}
} // namespace

void EventBinding::Invoke(const Value& argument) const {
    // By index and re-checked: a call may add or drop listeners of this very event.
    for (size_t i = 0; i < listeners.size(); ++i) {
        const EventListener& listener = listeners[i];
        const Value& arg = listener.argument.IsNone() ? argument : listener.argument;
        Object* object = Object::Find(listener.target);
        Component* component = dynamic_cast<Component*>(object);
        const MethodInfo* method = nullptr;
        if (component) {
            method = FindMethod(component->Type(), listener.method, !arg.IsNone());
        } else if (auto* go = dynamic_cast<GameObject*>(object)) {
            // The first component with a method of this name wins, even when a later one has an
            // overload that suits the argument better.
            for (const auto& c : go->Components()) {
                if (c->state.destroying) continue;
                if ((method = FindMethod(c->Type(), listener.method, !arg.IsNone()))) {
                    component = c.get();
                    break;
                }
            }
        }
        // Tested before the object, so an unset target is reported as an error in the content and
        // not as a target that has gone.
        if (!listener.target) {
            Log::Error("EventBinding: ", listener.method, " has no target; skipped");
            continue;
        }
        if (!object || (component && component->state.destroying)) {
            Log::Warning("EventBinding: the target of ", listener.method, " is gone; skipped");
            continue;
        }
        if (!method) {
            if (component)
                Log::Error("EventBinding: ", component->TypeName(), " has no method ",
                           listener.method, "; skipped");
            else
                Log::Error("EventBinding: no component of ", static_cast<GameObject*>(object)->name,
                           " has a method ", listener.method, "; skipped");
            continue;
        }
        // A copy: the call may change this binding, and with it the listener.
        Value passed = arg;
        Guarded(*component, method->name.c_str(), [&] {
            if (!method->invoke(*component, passed))
                Log::Error("EventBinding: ", component->TypeName(), ".", listener.method,
                           " cannot take ", passed.KindName(), " ", "as its argument; skipped");
        });
    }
    // The size is read on each pass, so a call added by a running call still runs in this Invoke,
    // and clearing the list ends the loop.
    for (size_t i = 0; i < calls.size(); ++i) {
        // The copy keeps the function alive if it clears or grows `calls` while it runs.
        auto call = calls[i];
        try {
            call();
        } catch (const std::exception& e) {
            Log::Error("EventBinding: a call failed: ", e.what());
        } catch (...) {
            Log::Error("EventBinding: a call failed");
        }
    }
}

Value ValueTraits<EventBinding>::ToValue(const EventBinding& v) {
    ValueList list;
    list.reserve(v.listeners.size());
    for (const EventListener& l : v.listeners) {
        ValueRecord record{{"target", l.target}, {"method", l.method}};
        // A none argument is left out of the record, and reading the record back gives none again.
        if (!l.argument.IsNone()) record.emplace_back("argument", l.argument);
        list.push_back(std::move(record));
    }
    return list;
}

// Reads into a local list first: one bad record refuses the whole value and leaves `out` as it
// was. On success only the listeners are replaced; calls added by code stay.
bool ValueTraits<EventBinding>::FromValue(const Value& v, EventBinding& out) {
    std::vector<EventListener> listeners;
    if (v.IsNone()) {
        // An empty binding.
    } else if (auto* list = v.As<ValueList>()) {
        listeners.resize(list->size());
        for (size_t i = 0; i < list->size(); ++i)
            if (!ListenerFromValue((*list)[i], listeners[i])) return false;
    } else {
        listeners.resize(1);
        if (!ListenerFromValue(v, listeners[0])) return false;
    }
    out.listeners = std::move(listeners);
    return true;
}

} // namespace engine
