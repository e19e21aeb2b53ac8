/*
 * Opens the no-connection panel when a NoInternetForAd event arrives and marks that event as
 * shown.
 */
#include "game/ui/UINoInternetPanel.h"

#include "engine/core/EventChannel.h"
#include "game/base/GameEvents.h"
#include "game/base/PanelsShown.h"

namespace game {

UINoInternetPanel::UINoInternetPanel() {
    shownFlag = PanelsShown::NoInternet;
}

void UINoInternetPanel::Describe(engine::ComponentTypeBuilder<UINoInternetPanel>& b) {
    b.Inherit<Panel>();
    ENGINE_METHODS(b, SetUp);
}

void UINoInternetPanel::PostInit() {
    instance = this;
    if (listening) return;
    listening = true;
    engine::EventChannel<NoInternetForAd>::Subscribe(
        [this](const NoInternetForAd& e) {
            // An earlier panel stays subscribed after a later PostInit moves instance on, so it
            // must ignore the event here.
            if (instance.Get() != this) return;
            SetUp();
            e.shown = true;
        },
        this);
}

} // namespace game
