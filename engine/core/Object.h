#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// Identity of a live engine object: a slot in the registry plus the slot's generation when the
// object took it. A destroyed object frees its slot and bumps the generation, so every id that
// still names it reads as absent instead of dangling.
struct ObjectId {
    uint32_t slot = 0;
    uint32_t generation = 0;

    explicit operator bool() const { return slot != 0; }
    bool operator==(const ObjectId&) const = default;
};

struct ObjectIdHash {
    size_t operator()(const ObjectId& id) const {
        return std::hash<uint64_t>()((uint64_t(id.slot) << 32) | id.generation);
    }
};

// Base of everything a weak handle can point at: game objects and components.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id; }

    // The live object with this id, or null once it is gone.
    static Object* Find(ObjectId id);
    // Number of live objects, for tests and leak checks.
    static size_t LiveCount();

private:
    ObjectId id;
};

} // namespace engine
