/*
 * Offers one random skin the player does not own in return for an ad. SetUp picks it and keeps it
 * in the skin field, Claim requests the ad, and OnClaim awards whatever that field holds when the
 * ad pays out, then refreshes the screens, celebrates and closes. SetUp must therefore have
 * succeeded before Claim.
 */
#include "game/ui/FreePurchaseSkinPanel.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "game/economy/ItemList.h"
#include "game/economy/SkinWardrobe.h"
#include "game/fx/EffectManager.h"
#include "game/services/FireBaseManager.h"
#include "game/services/MasterControl.h"
#include "game/ui/SkinHeroes.h"
#include "game/ui/UiHooks.h"

namespace game {

void FreePurchaseSkinPanel::Describe(engine::ComponentTypeBuilder<FreePurchaseSkinPanel>& b) {
    b.Inherit<Panel>();
    ENGINE_FIELDS(b, blueAnim, redAnim, itemList, rewardSFX, getBtn, skipBtn, skipText);
    ENGINE_STATE(b, skin);
    ENGINE_METHODS(b, Claim, OnClaim, Close);
}

void FreePurchaseSkinPanel::PostInit() {
    ClaimInstance(this);
}

void FreePurchaseSkinPanel::OnDestroy() {
    ReleaseInstance(this);
}

bool FreePurchaseSkinPanel::SetUp() {
    std::vector<int> candidates = SkinWardrobe::NotOwned(ItemList::Of(itemList.Get()), 2);
    // Decided before Show, so with nothing to offer this call does not open the panel.
    if (candidates.empty()) return false;
    Show();
    // With 4 candidates the bounds are 0 and 3, which keeps the index inside the list.
    skin = candidates[size_t(engine::Random::Range(0, int(candidates.size()) - 1))];
    for (engine::SkeletonGraphic* hero : {blueAnim.Get(), redAnim.Get()})
        if (hero) hero->gameObject->SetActive(true);
    SkinHeroes::Dress(blueAnim.Get(), redAnim.Get(), skin, "run", true);
    FireBaseManager::Log("Mone_Endgame_GetFreeSkin");
    return true;
}

void FreePurchaseSkinPanel::Claim() {
    engine::Ref<FreePurchaseSkinPanel> self(this);
    MasterControl::RequestRewardedAd([self](bool earned) {
        FreePurchaseSkinPanel* panel = self.Get();
        if (!earned || !panel) return;
        panel->OnClaim();
        FireBaseManager::Log("Mone_Endgame_GetFreeSkin_Success");
    });
}

void FreePurchaseSkinPanel::OnClaim() {
    // The field is -1 until SetUp has picked a skin.
    if (skin < 0) return;
    SkinHeroes::Dress(blueAnim.Get(), redAnim.Get(), skin, "wavehand", true);
    // If the award is refused, the panel stays open and nothing is celebrated, though the heroes
    // have already changed pose.
    if (!SkinWardrobe::Award(ItemList::Of(itemList.Get()), skin, "FreePurchaseSkinPanel")) return;
    SkinHeroes::RefreshScreens();
    EffectManager::StartFirework(2);
    UiHooks::PlayClip(rewardSFX, 1);
    Close();
}

} // namespace game
