#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Component;

// The components one frame phase calls, in (priority, creation) order. Adds and removes made
// while the list is being walked take effect after the walk, so a phase never skips or
// repeats a component and never touches one removed mid-walk.
class CallbackList {
public:
    CallbackList() { items.reserve(256); }

    void Add(Component* component);
    void Remove(Component* component);
    bool Contains(const Component* component) const;
    size_t Size() const { return items.size(); }

    template <typename F> void ForEach(F&& call) {
        ++walking;
        for (size_t i = 0; i < items.size(); ++i)
            if (Component* c = items[i].second) call(c);
        if (--walking == 0) Settle();
    }

private:
    using Key = std::pair<int64_t, uint64_t>;
    static Key KeyOf(const Component* c);
    void Settle();
    void Insert(Component* c);

    std::vector<std::pair<Key, Component*>> items;
    std::vector<Component*> pending;
    int walking = 0;
    bool holes = false;
};

} // namespace engine
