/*
 * Reuses the skin gift's draw, offer and payout for skins of kind 0, with a trial in place of
 * ownership.
 */
#include "game/ui/SpecialGift_TrialSkinVip.h"

#include "engine/ui/Text.h"
#include "game/economy/SkinWardrobe.h"

namespace game {

void SpecialGift_TrialSkinVip::Describe(engine::ComponentTypeBuilder<SpecialGift_TrialSkinVip>& b) {
    b.Inherit<SpecialGift_FreeSkinPurchase>();
    ENGINE_FIELDS(b, skipText);
    ENGINE_METHODS(b, OnTry);
}

void SpecialGift_TrialSkinVip::OnTry() {
    Request();
}

bool SpecialGift_TrialSkinVip::Give() {
    SkinWardrobe::StartTrial(skin);
    // Nothing is refused here, so Grant goes on to its notice.
    return true;
}

} // namespace game
