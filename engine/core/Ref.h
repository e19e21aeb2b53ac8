#pragma once

#include "engine/core/Object.h"

#include <type_traits>

namespace engine {

// A weak handle: reads as null once its object is destroyed, never dangles. T may be an object
// type or an interface that objects implement. Keep these, not raw pointers, across frames.
template <typename T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id(IdOf(object)) {}
    explicit Ref(ObjectId objectId) : id(objectId) {}

    T* Get() const {
        Object* object = Object::Find(id);
        if (!object) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<T*>(object);
        else
            return dynamic_cast<T*>(object);
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }

    ObjectId Id() const { return id; }
    void Reset() { id = {}; }
    bool operator==(const Ref& other) const { return id == other.id; }

private:
    static ObjectId IdOf(T* object) {
        if (!object) return {};
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<Object*>(object)->Id();
        else {
            auto* base = dynamic_cast<Object*>(object);
            return base ? base->Id() : ObjectId{};
        }
    }

    ObjectId id;
};

} // namespace engine
