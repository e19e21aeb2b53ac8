/*
 * Offers a random skin the player lacks and gives it when the ad pays. SetUp draws the skin and
 * dresses the heroes, Claim goes through Request to the panel's Offer, and the paid ad runs Grant.
 * A subclass changes the catalogue kind, the gift type and Give, and shares the rest. `skin`
 * carries the choice between these steps, with -1 for nothing to give.
 */
#include "game/ui/SpecialGift_FreeSkinPurchase.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Random.h"
#include "game/base/PrefInfo.h"
#include "game/economy/ItemList.h"
#include "game/economy/SkinWardrobe.h"
#include "game/fx/EffectManager.h"
#include "game/player/PlayerManager.h"
#include "game/services/FireBaseManager.h"
#include "game/ui/RewardPanel.h"
#include "game/ui/SkinHeroes.h"
#include "game/ui/SpecialGiftPanel.h"
#include "game/ui/UiHooks.h"

#include <algorithm>
#include <vector>

namespace game {

void SpecialGift_FreeSkinPurchase::Describe(
    engine::ComponentTypeBuilder<SpecialGift_FreeSkinPurchase>& b) {
    b.Inherit<SubPanel>();
    ENGINE_FIELDS(b, redAnim, blueAnim, rewardSFX, itemList);
    ENGINE_STATE(b, skin);
    ENGINE_METHODS(b, Claim);
}

void SpecialGift_FreeSkinPurchase::SetUp() {
    SpecialGiftPanel* panel = SpecialGiftPanel::Instance.Get();
    std::vector<int> candidates = SkinWardrobe::NotOwned(ItemList::Of(itemList.Get()), Kind());
    int trial = PrefInfo::GetTrialSkin();
    // The skin on trial is not owned, so it has to be taken out separately.
    candidates.erase(std::remove(candidates.begin(), candidates.end(), trial), candidates.end());
    if (candidates.empty()) {
        // Makes a later Claim or Grant do nothing. The switch below draws 0 or 1, neither of them
        // a skin gift, so the nested SetUp does not come back here.
        skin = -1;
        // Every such skin is the player's already: coins or hearts instead.
        if (panel) panel->SetUp(GiftType(engine::Random::Range(0, 1)));
        return;
    }
    skin = candidates[size_t(engine::Random::Range(0, int(candidates.size()) - 1))];
    SkinHeroes::Dress(blueAnim.Get(), redAnim.Get(), skin, "run", true);
    if (panel) FireBaseManager::Log(panel->ShowEvent(GiftType(Gift())));
}

void SpecialGift_FreeSkinPurchase::Claim() {
    Request();
}

void SpecialGift_FreeSkinPurchase::Request() {
    SpecialGiftPanel* panel = SpecialGiftPanel::Instance.Get();
    if (!panel || skin < 0) return;
    panel->Offer(GiftType(Gift()), [this] { Grant(); });
}

void SpecialGift_FreeSkinPurchase::Grant() {
    if (skin < 0) return;
    int given = skin;
    // A refusal ends here, with no notice, refresh or firework.
    if (!Give()) return;
    if (RewardPanel* reward = RewardPanel::Instance.Get()) reward->SetUp_Notify(given);
    SkinHeroes::RefreshScreens();
    if (PlayerManager* players = PlayerManager::Instance.Get()) players->UpdateSkin();
    EffectManager::StartFirework(2);
    UiHooks::PlayClip(rewardSFX, 1);
}

bool SpecialGift_FreeSkinPurchase::Give() {
    return SkinWardrobe::Award(ItemList::Of(itemList.Get()), skin, "SpecialGift_FreeSkinPurchase");
}

} // namespace game
