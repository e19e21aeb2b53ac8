/*
 * Asks the app to quit, or gives the back key back to the HUD when the panel is closed instead.
 */
#include "game/ui/QuitPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/AppInfo.h"
#include "engine/device/Device.h"
#include "engine/ui/Text.h"
#include "game/ui/UiHooks.h"

namespace game {

void QuitPanel::Describe(engine::ComponentTypeBuilder<QuitPanel>& b) {
    b.Inherit<Panel>();
    ENGINE_FIELDS(b, messageText);
    ENGINE_METHODS(b, SetUp, Quit);
}

void QuitPanel::PostInit() {
    ClaimInstance(this);
}

void QuitPanel::SetUp() {
    UiHooks::SetHudCanBack(false);
    Show();
}

void QuitPanel::Quit() {
    engine::Log::Debug("QUIT");
    engine::Device::App().RequestQuit();
}

void QuitPanel::Close() {
    // SetUp took the back key from the HUD; every close must return it, or the HUD stays deaf to
    // it.
    Panel::Close();
    UiHooks::SetHudCanBack(true);
}

} // namespace game
