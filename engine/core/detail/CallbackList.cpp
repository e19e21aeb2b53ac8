/*
 * Holds components sorted by priority and then creation order, found by binary search on that
 * pair. Entries must not shift during a walk, so Add then parks newcomers in pending and Remove
 * only blanks an entry; Settle applies both when the outermost walk ends.
 */
#include "engine/core/detail/CallbackList.h"

#include "engine/core/Component.h"

#include <algorithm>

namespace engine {

CallbackList::Key CallbackList::KeyOf(const Component* c) {
    return {c->Type().priority, c->state.order};
}

void CallbackList::Insert(Component* c) {
    Key key = KeyOf(c);
    auto it = std::lower_bound(items.begin(), items.end(), key,
                               [](const auto& item, const Key& k) { return item.first < k; });
    // Adding a component that is already listed rewrites its entry, so it is not called twice.
    if (it != items.end() && it->first == key) {
        it->second = c;
        return;
    }
    items.insert(it, {key, c});
}

void CallbackList::Add(Component* component) {
    if (walking) {
        if (std::find(pending.begin(), pending.end(), component) == pending.end())
            pending.push_back(component);
        return;
    }
    Insert(component);
}

void CallbackList::Remove(Component* component) {
    // Covers a component added and removed within one walk, which has no entry yet.
    std::erase(pending, component);
    // The key must still be what it was on insertion, or the search misses the entry.
    Key key = KeyOf(component);
    auto it = std::lower_bound(items.begin(), items.end(), key,
                               [](const auto& item, const Key& k) { return item.first < k; });
    if (it == items.end() || it->first != key) return;
    if (walking) {
        it->second = nullptr;
        holes = true;
    } else {
        items.erase(it);
    }
}

bool CallbackList::Contains(const Component* component) const {
    Key key = KeyOf(component);
    auto it = std::lower_bound(items.begin(), items.end(), key,
                               [](const auto& item, const Key& k) { return item.first < k; });
    return it != items.end() && it->first == key && it->second == component;
}

void CallbackList::Settle() {
    if (holes) {
        std::erase_if(items, [](const auto& item) { return item.second == nullptr; });
        holes = false;
    }
    for (Component* c : pending)
        Insert(c);
    pending.clear();
}

} // namespace engine
