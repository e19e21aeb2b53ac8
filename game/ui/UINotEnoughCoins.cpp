/*
 * Tells the player how many coins a purchase lacks, through an instance claimed in PostInit and
 * released in OnDestroy.
 */
#include "game/ui/UINotEnoughCoins.h"

#include "game/base/RefWidgets.h"

#include <string>

namespace game {

void UINotEnoughCoins::Describe(engine::ComponentTypeBuilder<UINotEnoughCoins>& b) {
    b.Inherit<Panel>();
    ENGINE_FIELDS(b, coinText, giftIcon);
    ENGINE_METHODS(b, GotoShopBtClk, GetFreeGift);
}

void UINotEnoughCoins::PostInit() {
    ClaimInstance(this);
}

void UINotEnoughCoins::OnDestroy() {
    ReleaseInstance(this);
}

void UINotEnoughCoins::SetUp(int coin) {
    // With coin 30 the text becomes "You only need 30 <sprite=0>".
    SetText(coinText, "You only need " + std::to_string(coin) + " <sprite=0>");
    Show();
}

void UINotEnoughCoins::GotoShopBtClk() {
    Close();
}

} // namespace game
