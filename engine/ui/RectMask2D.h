#pragma once

#include "engine/core/Component.h"
#include "engine/ui/detail/UIKind.h"

namespace engine {

// Clips the drawing of its subtree to its own rectangle, and pointers outside it miss the
// subtree (a scroll view's viewport). Screen-aligned: the clip is the rectangle's screen bounds.
class RectMask2D final : public Component {
public:
    static constexpr UIKind kKind = UIKind::RectMask2D;

    RectMask2D() { kind = uint8_t(kKind); }

    static void Describe(ComponentTypeBuilder<RectMask2D>&) {}
};

} // namespace engine
