#pragma once

#include "engine/core/Object.h"
#include "engine/core/Value.h"
#include "engine/core/ValueTraits.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

// One call an event makes: a method of a target component, by name, with an optional literal
// argument. Written in content, so the target is a reference: a component, or an object (then
// the first of its components whose type has the method).
struct EventListener {
    ObjectId target;
    std::string method;
    Value argument; // none: the method gets the argument the event was raised with, if any
};

// An event whose calls are content, such as a button's click: a field of type EventBinding
// takes a list of listeners from content, and cloning copies them with their targets remapped.
// Code may add calls of its own; those are not content and are not copied.
class EventBinding {
public:
    std::vector<EventListener> listeners;

    // Calls every listener in order, then the calls code added. A target that is gone, or a
    // method its type does not have, is logged and skipped; an exception ends only that call.
    void Invoke() const { Invoke(Value()); }
    // `argument` goes to listeners that have no literal argument of their own (pointer data).
    void Invoke(const Value& argument) const;

    void AddListener(std::function<void()> call) { calls.push_back(std::move(call)); }
    // Drops the calls code added; the content listeners stay.
    void RemoveAllListeners() { calls.clear(); }
    bool Empty() const { return listeners.empty() && calls.empty(); }

private:
    std::vector<std::function<void()>> calls;
};

// In content: a list of records {"target": reference, "method": name, "argument": literal}, or
// one such record alone.
template <> struct ValueTraits<EventBinding> {
    static Value ToValue(const EventBinding& v);
    static bool FromValue(const Value& v, EventBinding& out);
};

} // namespace engine
