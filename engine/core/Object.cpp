/*
 * Gives each engine object a registry slot and turns ids back into pointers. Construction reuses
 * the last freed slot or appends one, and destruction releases it. The registry is shared and has
 * no lock, so creation, destruction and lookup must not overlap across threads.
 */
#include "engine/core/Object.h"

#include <vector>

namespace engine {

namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct Registry {
    std::vector<Slot> slots = std::vector<Slot>(1); // slot 0 is the null id
    std::vector<uint32_t> free;
    size_t live = 0;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}
} // namespace

Object::Object() {
    Registry& r = TheRegistry();
    uint32_t slot;
    if (!r.free.empty()) {
        slot = r.free.back();
        r.free.pop_back();
    } else {
        slot = static_cast<uint32_t>(r.slots.size());
        r.slots.emplace_back();
    }
    r.slots[slot].object = this;
    id = {slot, r.slots[slot].generation};
    ++r.live;
}

Object::~Object() {
    Registry& r = TheRegistry();
    Slot& s = r.slots[id.slot];
    s.object = nullptr;
    // An id {5, 1} stops matching here; the slot's next object gets {5, 2}.
    ++s.generation;
    r.free.push_back(id.slot);
    --r.live;
}

Object* Object::Find(ObjectId id) {
    Registry& r = TheRegistry();
    if (id.slot == 0 || id.slot >= r.slots.size()) return nullptr;
    const Slot& s = r.slots[id.slot];
    return s.generation == id.generation ? s.object : nullptr;
}

size_t Object::LiveCount() {
    return TheRegistry().live;
}

} // namespace engine
