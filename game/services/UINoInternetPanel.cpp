/*
 * Adds SetUp to the members that Panel already describes to content.
 */
#include "game/services/UINoInternetPanel.h"

namespace game {

void UINoInternetPanel::Describe(engine::ComponentTypeBuilder<UINoInternetPanel>& b) {
    b.Inherit<Panel>().Method("SetUp", &UINoInternetPanel::SetUp);
}

} // namespace game
