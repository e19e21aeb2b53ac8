#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "game/ui/Panel.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace game {

// The notice that a purchase is short of coins, saying by how many.
class UINotEnoughCoins : public Panel, public engine::LastWinsSingleton<UINotEnoughCoins> {
public:
    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::GameObject> giftIcon;

    static void Describe(engine::ComponentTypeBuilder<UINotEnoughCoins>& b);

    void PostInit() override;
    void OnDestroy() override;

    // `coin`: the coins missing.
    void SetUp(int coin);
    void GotoShopBtClk();
    void GetFreeGift() {}
};

} // namespace game
