#pragma once

#include "engine/core/Object.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A multicast event: listeners add a call, optionally tied to an object so it is dropped when
// that object is destroyed. Invoking tolerates listeners that add or remove others, or that
// died without removing themselves.
template <typename... Args> class Event {
public:
    using Listener = std::function<void(Args...)>;

    // Returns a token for Remove.
    uint64_t Add(Listener call, const Object* owner = nullptr) {
        listeners.push_back(
            {++lastToken, owner ? owner->Id() : ObjectId{}, owner != nullptr, std::move(call)});
        return lastToken;
    }
    void Remove(uint64_t token) {
        for (auto& l : listeners)
            if (l.token == token) l.call = nullptr;
        dirty = true;
    }
    // Every listener tied to this owner.
    void RemoveOwner(const Object* owner) {
        for (auto& l : listeners)
            if (l.owned && l.owner == owner->Id()) l.call = nullptr;
        dirty = true;
    }
    void Clear() {
        for (auto& l : listeners)
            l.call = nullptr;
        dirty = true;
    }

    void Invoke(Args... args) {
        ++depth;
        size_t count = listeners.size(); // listeners added meanwhile wait for the next invoke
        for (size_t i = 0; i < count; ++i) {
            if (!listeners[i].call) continue;
            if (listeners[i].owned && !Object::Find(listeners[i].owner)) {
                listeners[i].call = nullptr;
                dirty = true;
                continue;
            }
            Listener call = listeners[i].call; // the listener may remove itself while running
            call(args...);
        }
        if (--depth == 0 && dirty) {
            std::erase_if(listeners, [](const Entry& e) { return !e.call; });
            dirty = false;
        }
    }

    size_t ListenerCount() const {
        size_t n = 0;
        for (auto& l : listeners)
            if (l.call && (!l.owned || Object::Find(l.owner))) ++n;
        return n;
    }

private:
    struct Entry {
        uint64_t token;
        ObjectId owner;
        bool owned;
        Listener call;
    };
    std::vector<Entry> listeners;
    uint64_t lastToken = 0;
    int depth = 0;
    bool dirty = false;
};

} // namespace engine
