#pragma once

#include "engine/core/Singleton.h"
#include "game/ui/Panel.h"

namespace game {

// The shop the coin, gem and heart counters open; its offers (coins and hearts for ads) are
// content inside it. The banner ad shows while it is open.
class CoinShopPanel : public Panel, public engine::LastWinsSingleton<CoinShopPanel> {
public:
    static void Describe(engine::ComponentTypeBuilder<CoinShopPanel>& b);

    void PostInit() override;
    void OnDestroy() override;

    void SetUp();
    void Close() override;

private:
    bool listening = false;
};

} // namespace game
