#pragma once

#include "engine/core/Component.h"
#include "engine/ui/detail/UIKind.h"

namespace engine {

// Fades, disables or makes click-through a whole subtree of UI at once (a panel's fade-in).
// Alphas multiply down the tree unless a group ignores its parents.
class CanvasGroup final : public Component {
public:
    static constexpr UIKind kKind = UIKind::CanvasGroup;

    CanvasGroup() { kind = uint8_t(kKind); }

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    static void Describe(ComponentTypeBuilder<CanvasGroup>& b);
};

} // namespace engine
