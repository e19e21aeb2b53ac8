#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Singleton.h"
#include "game/economy/Item.h"
#include "game/ui/Panel.h"

#include <vector>

namespace engine {
class GameObject;
class Image;
class SkeletonGraphic;
class Text;
} // namespace engine

namespace game {

class ItemList;

// When a trial has run its three minutes: keep the skin (coins for a coin skin, one more ad
// towards an ad skin), try it again for an ad, or let it go.
class TrialExpriredPanel : public Panel, public engine::LastWinsSingleton<TrialExpriredPanel> {
public:
    static constexpr float kCloseDelay = 3;

    engine::Ref<engine::SkeletonGraphic> blueAnim;
    engine::Ref<engine::SkeletonGraphic> redAnim;
    // The catalogue; the scene's one when not set.
    engine::Ref<ItemList> itemList;
    engine::AudioClipPtr rewardSFX;
    engine::Ref<engine::Text> adCountText;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Image> iconImg;
    engine::Ref<engine::GameObject> adButton;
    engine::Ref<engine::GameObject> coinBtn;
    engine::Ref<engine::GameObject> tryBtn;
    engine::Ref<engine::GameObject> tryBtn2;
    engine::Ref<engine::GameObject> closeBtn;
    int skin = -1;
    // The shop's coin prices, by purchases so far.
    std::vector<int> coinPrices;
    Item currentItem;

    static void Describe(engine::ComponentTypeBuilder<TrialExpriredPanel>& b);

    void PostInit() override;
    void OnDestroy() override;

    // Reads the skin on trial, so it runs before the trial is ended. False (nothing shown) when
    // no trial runs or its skin is not in the catalogue.
    bool SetUp();
    void OnPurchaseCoin();
    void OnPurchaseAd();
    void OnTry();
    void NoThank();

private:
    engine::Sequence DoShowClose();
    // Owned and worn, shown on the screens, announced; then closed.
    void Keep();
    engine::SequenceHandle closing;
};

} // namespace game
