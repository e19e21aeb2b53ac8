/*
 * Describes the no-connection panel to the engine, building on Panel's own description.
 */
#include "game/services/UINoInternetPanel.h"

namespace game {

void UINoInternetPanel::Describe(engine::ComponentTypeBuilder<UINoInternetPanel>& b) {
    b.Inherit<Panel>();
    ENGINE_METHODS(b, SetUp);
}

} // namespace game
