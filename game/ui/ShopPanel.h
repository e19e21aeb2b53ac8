#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "game/ui/Panel.h"

#include <vector>

namespace engine {
class GameObject;
class ScrollRect;
class SkeletonGraphic;
class Text;
} // namespace engine

namespace game {

class ItemList;
class ShopButton;

// The skin shop: three tabs (ad skins, milestone skins, coin skins) over one grid of cells, the
// two heroes previewing the chosen skin, and the buttons that get it: watch ads, buy a random
// coin skin, go and earn it, or try it for three minutes.
class ShopPanel : public Panel, public engine::LastWinsSingleton<ShopPanel> {
public:
    // The grid's cells, in grid order.
    std::vector<engine::Ref<ShopButton>> buttons;
    engine::Ref<engine::Text> playText;
    engine::Ref<engine::Text> adCountText;
    engine::Ref<engine::Text> priceText;
    // The catalogue; the scene's one when not set.
    engine::Ref<ItemList> itemList;
    engine::Ref<engine::SkeletonGraphic> blueAnim;
    engine::Ref<engine::SkeletonGraphic> redAnim;
    engine::AudioClipPtr purchaseSFX;
    // Per tab: its header when selected and when not.
    std::vector<engine::Ref<engine::GameObject>> topBtns;
    std::vector<engine::Ref<engine::GameObject>> topUnSelectBtns;
    engine::Ref<engine::GameObject> buyBtn;
    engine::Ref<engine::GameObject> adBtn;
    engine::Ref<engine::GameObject> selectBtn;
    engine::Ref<engine::GameObject> selectedBtn;
    engine::Ref<engine::GameObject> playBtn;
    // Shown beside the heroes only with the fairy skin.
    engine::Ref<engine::GameObject> fairy1;
    engine::Ref<engine::GameObject> fairy2;
    engine::Ref<engine::GameObject> tryBtn;
    engine::Ref<engine::GameObject> tryingBtn;
    engine::Ref<engine::ScrollRect> holder;
    // The random purchase's price by purchases so far; the last holds once they run out.
    std::vector<int> prices;

    // The tab a cell that is owned (on trial) re-lists; never changed.
    int type = 0;
    engine::Ref<ShopButton> currentButton;
    int currentTab = 0;
    bool isInit = false;

    static void Describe(engine::ComponentTypeBuilder<ShopPanel>& b);

    void PostInit() override;
    void OnDestroy() override;

    void SetUp();
    void ChangePage(int tab);
    void ActiveTab(int tab);
    void PreviewSkin(int skin);
    void PlayNow();
    void TryIt();
    void BuyRandom();
    void BuySelected();
    void SetSelected(ShopButton* button);
    void Close() override;
    void Deactive() override;

    // The price the coin button asks now.
    int CurrentPrice() const;

private:
    const ItemList* Catalogue() const;
    // The shown cells, in order up to the first hidden one.
    std::vector<ShopButton*> ShownCells() const;
    void ShowAdCount(const ShopButton& button);
    void DressHeroes(int skin);
    // After a successful ad for `button`: one more ad towards it, owned once they are enough.
    void CountAd(ShopButton& button);
    bool listening = false;
};

} // namespace game
