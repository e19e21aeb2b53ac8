#pragma once

#include "engine/core/Ref.h"
#include "game/ui/SpecialGift_FreeSkinPurchase.h"

namespace engine {
class Text;
}

namespace game {

// A trial of an ad skin the player lacks, for a rewarded ad.
class SpecialGift_TrialSkinVip : public SpecialGift_FreeSkinPurchase {
public:
    engine::Ref<engine::Text> skipText;

    static void Describe(engine::ComponentTypeBuilder<SpecialGift_TrialSkinVip>& b);

    void OnTry();

protected:
    int Kind() const override { return 0; }
    int Gift() const override { return 3; }
    bool Give() override;
};

} // namespace game
