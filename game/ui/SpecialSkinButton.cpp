/*
 * Runs one cell for a skin whose price is counted in watched ads. SetUp stores the catalogue entry
 * and chooses the picture, and Refresh picks the button to show from the saved ownership, worn
 * skin and ad count. ShowAd and Select change that saved state and then refresh what displays it.
 * SetUp has to come first, as the others work from the stored entry.
 */
#include "game/ui/SpecialSkinButton.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/base/PrefInfo.h"
#include "game/base/RefWidgets.h"
#include "game/economy/ItemList.h"
#include "game/economy/SkinWardrobe.h"
#include "game/services/FireBaseManager.h"
#include "game/services/MasterControl.h"
#include "game/ui/RewardPanel.h"
#include "game/ui/SkinHeroes.h"
#include "game/ui/SpecialSkinPromotePanel.h"
#include "game/ui/UiHooks.h"

#include <string>

namespace game {

void SpecialSkinButton::Describe(engine::ComponentTypeBuilder<SpecialSkinButton>& b) {
    ENGINE_FIELDS(b, adCountText, icon, iconAnim, adBtn, selectBtn, selectedBtn, comingSoonBtn);
    ENGINE_METHODS(b, ShowAd, Select, Refresh);
}

void SpecialSkinButton::SetUp(const Item& entry) {
    item = entry;
    bool owned = SkinWardrobe::IsOwned(item.id);
    const auto& sprite = owned ? item.icon : item.disableIcon;
    if (engine::Image* image = icon.Get()) {
        image->gameObject->SetActive(sprite != nullptr);
        if (sprite) image->SetSprite(sprite);
    }
    if (engine::SkeletonGraphic* hero = iconAnim.Get()) {
        // The skeleton stands in when the entry has no picture for this state. It is dressed as
        // hero 1 alone, so skin 12 asks for "12_1".
        hero->gameObject->SetActive(sprite == nullptr);
        SkinHeroes::Dress(hero, nullptr, item.id, "idle1", true);
    }
    Refresh();
}

void SpecialSkinButton::Refresh() {
    // Comes before the ownership test, so an inactive skin shows as coming soon even if owned.
    if (!item.isActive) {
        SetShown(adBtn, false);
        SetShown(selectBtn, false);
        SetShown(selectedBtn, false);
        SetShown(comingSoonBtn, true);
        return;
    }
    bool owned = SkinWardrobe::IsOwned(item.id);
    bool worn = PrefInfo::GetCurrentSkin() == item.id;
    // Exactly one of these three shows; a skin worn without being owned still gets the ad button.
    SetShown(adBtn, !owned);
    SetShown(selectBtn, owned && !worn);
    SetShown(selectedBtn, owned && worn);
    SetShown(comingSoonBtn, false);
    if (!owned)
        SetText(adCountText, std::to_string(PrefInfo::GetAdCount(item.id, 0)) + "/" +
                                 std::to_string(item.price));
}

void SpecialSkinButton::ShowAd() {
    if (!item.isActive) return;
    engine::Ref<SpecialSkinButton> self(this);
    // Copied so that the ad counts towards the skin that was tapped, even if the cell is set up
    // anew or destroyed meanwhile.
    int id = item.id, price = item.price;
    MasterControl::RequestRewardedAd([self, id, price](bool earned) {
        if (!earned) return;
        // AddAd stands first so that every earned ad is counted. At a price of 3, results of 1 and
        // 2 stop here and 3 tries the award; with >= a refused award is tried again on the next
        // ad.
        if (SkinWardrobe::AddAd(id) >= price && !SkinWardrobe::IsOwned(id) &&
            SkinWardrobe::Award(ItemList::Instance.Get(), id, "SpecialSkinButton")) {
            FireBaseManager::Log("SHOPSPECIAL_BUY_HERO_" + std::to_string(id));
            SkinHeroes::RefreshScreens();
            UiHooks::PlaySfx("purchase", 1);
            if (RewardPanel* notice = RewardPanel::Instance.Get()) notice->SetUp_Notify(id);
        }
        // Outside the block above, so the count moves on after an ad that was not the last one.
        if (SpecialSkinButton* button = self.Get()) button->Refresh();
    });
}

void SpecialSkinButton::Select() {
    if (!SkinWardrobe::IsOwned(item.id)) return;
    SkinWardrobe::Wear(item.id);
    SkinHeroes::RefreshScreens();
    // The whole panel is refreshed because the cell of the skin worn before has to change its
    // button too.
    if (SpecialSkinPromotePanel* panel = SpecialSkinPromotePanel::Instance.Get()) panel->Refresh();
}

} // namespace game
