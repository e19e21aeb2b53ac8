/*
 * Opens the coin shop, directly or when an event asks for it, and ties the banner ad to it: SetUp
 * requests the banner before showing the panel, and Close hides it before closing.
 */
#include "game/ui/CoinShopPanel.h"

#include "engine/core/EventChannel.h"
#include "game/base/GameEvents.h"
#include "game/services/MasterControl.h"
#include "game/ui/UiHooks.h"

namespace game {

void CoinShopPanel::Describe(engine::ComponentTypeBuilder<CoinShopPanel>& b) {
    b.Inherit<Panel>();
    ENGINE_METHODS(b, SetUp, Close);
}

void CoinShopPanel::PostInit() {
    ClaimInstance(this);
    if (listening) return;
    listening = true;
    // The counters below the panels ask for the shop by event.
    engine::EventChannel<CoinShopAsked>::Subscribe(
        [this](const CoinShopAsked& e) {
            // Only the current instance answers, and only if no other listener has; marking the
            // event heard keeps one request from opening two shops.
            if (!IsInstance(this) || e.heard) return;
            e.heard = true;
            UiHooks::PlaySfx("clickSFX", 1);
            SetUp();
        },
        this);
}

void CoinShopPanel::OnDestroy() {
    ReleaseInstance(this);
}

void CoinShopPanel::SetUp() {
    if (MasterControl* hub = MasterControl::Instance.Get()) hub->ShowBanner();
    Show();
}

void CoinShopPanel::Close() {
    if (MasterControl* hub = MasterControl::Instance.Get()) hub->HideBanner();
    Panel::Close();
}

} // namespace game
