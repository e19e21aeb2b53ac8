/*
 * Describes the group's settings to the component system; applying them happens elsewhere.
 */
#include "engine/ui/CanvasGroup.h"

namespace engine {

void CanvasGroup::Describe(ComponentTypeBuilder<CanvasGroup>& b) {
    ENGINE_FIELDS(b, alpha, interactable, blocksRaycasts, ignoreParentGroups);
}

} // namespace engine
