#pragma once

#include "engine/core/Event.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

// Typed events, so a lower layer tells what happened without knowing who listens: it raises a
// value of an event type (a plain struct), and every handler of that type hears it, in the
// order they subscribed. A handler tied to an object is dropped when that object is destroyed;
// handlers may subscribe or unsubscribe while an event is raised (see Event).
template <typename E> class EventChannel {
public:
    using Handler = std::function<void(const E&)>;

    // Returns a token for Unsubscribe.
    static uint64_t Subscribe(Handler handler, const Object* owner) {
        return Channel().Add(std::move(handler), owner);
    }
    static void Unsubscribe(uint64_t token) { Channel().Remove(token); }
    static void Raise(const E& event) { Channel().Invoke(event); }
    static std::size_t HandlerCount() { return Channel().ListenerCount(); }

private:
    static Event<const E&>& Channel() {
        static Event<const E&> channel;
        return channel;
    }
};

} // namespace engine
