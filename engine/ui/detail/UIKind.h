#pragma once

#include "engine/core/GameObject.h"

#include <cstdint>

namespace engine {

// The UI's tags in Component::kind, set by each UI type's constructor (a Graphic's for all its
// subclasses), so the layout pass and lookups done every frame need no dynamic_cast.
enum class UIKind : uint8_t { None, RectTransform, Canvas, CanvasGroup, RectMask2D, Graphic };

inline bool IsUIKind(const Component& c, UIKind kind) {
    return c.kind == uint8_t(kind);
}

// The first live component of T on `go` (what GetComponent<T> finds), by tag: T is a UI type
// with a kKind.
template <typename T> T* FindUIComponent(const GameObject& go) {
    for (const auto& c : go.Components())
        if (IsUIKind(*c, T::kKind) && !c->state.destroying) return static_cast<T*>(c.get());
    return nullptr;
}

} // namespace engine
