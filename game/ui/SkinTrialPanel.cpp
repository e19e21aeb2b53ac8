/*
 * Draws a random skin of kind 0 that the player does not own, shows it on the heroes and starts
 * its trial once a rewarded ad is earned. SetUp has to succeed before OnTry can lead anywhere:
 * `skin` starts at -1, and the ad's callback ignores a negative one.
 */
#include "game/ui/SkinTrialPanel.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "game/economy/ItemList.h"
#include "game/economy/SkinWardrobe.h"
#include "game/services/FireBaseManager.h"
#include "game/services/MasterControl.h"
#include "game/ui/SkinHeroes.h"

namespace game {

void SkinTrialPanel::Describe(engine::ComponentTypeBuilder<SkinTrialPanel>& b) {
    b.Inherit<Panel>();
    ENGINE_FIELDS(b, blueAnim, redAnim, itemList, rewardSFX, skipText);
    ENGINE_STATE(b, skin);
    ENGINE_METHODS(b, OnTry, Close);
}

void SkinTrialPanel::PostInit() {
    ClaimInstance(this);
}

void SkinTrialPanel::OnDestroy() {
    ReleaseInstance(this);
}

bool SkinTrialPanel::SetUp() {
    std::vector<int> candidates = SkinWardrobe::NotOwned(ItemList::Of(itemList.Get()), 0);
    if (candidates.empty()) return false;
    Show();
    // Both bounds can be drawn, hence the - 1: three candidates give an index from 0 to 2.
    skin = candidates[size_t(engine::Random::Range(0, int(candidates.size()) - 1))];
    SkinHeroes::Dress(blueAnim.Get(), redAnim.Get(), skin, "run", true);
    FireBaseManager::Log("Mone_Endgame_TryNewSkin");
    return true;
}

void SkinTrialPanel::OnTry() {
    // Copied now, so the trial is of the skin offered at the tap even if `skin` changes during the
    // ad.
    int offered = skin;
    engine::Ref<SkinTrialPanel> self(this);
    MasterControl::RequestRewardedAd([self, offered](bool earned) {
        SkinTrialPanel* panel = self.Get();
        if (!earned || !panel || offered < 0) return;
        SkinWardrobe::StartTrial(offered);
        panel->Close();
        SkinHeroes::RefreshScreens();
        FireBaseManager::Log("Mone_Endgame_TryNewSkin_Success");
    });
}

} // namespace game
