#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "game/ui/SubPanel.h"

namespace engine {
class SkeletonGraphic;
}

namespace game {

class ItemList;

// The gift of a coin skin the player lacks, owned and worn for a rewarded ad. With none left to
// give, the offer turns into coins or hearts.
class SpecialGift_FreeSkinPurchase : public SubPanel {
public:
    engine::Ref<engine::SkeletonGraphic> redAnim;
    engine::Ref<engine::SkeletonGraphic> blueAnim;
    engine::AudioClipPtr rewardSFX;
    engine::Ref<ItemList> itemList;
    int skin = -1;

    static void Describe(engine::ComponentTypeBuilder<SpecialGift_FreeSkinPurchase>& b);

    void SetUp() override;
    void Claim();
    void Grant();

protected:
    // The catalogue kind offered (2: coin skins) and this gift's type.
    virtual int Kind() const { return 2; }
    virtual int Gift() const { return 2; }
    // Gives the skin: owned and worn; false when the catalogue refused it.
    virtual bool Give();
    void Request();
};

} // namespace game
