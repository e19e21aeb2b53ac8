/*
 * Applies the rules for owned, worn and trial skins to the values kept through PrefInfo. A trial
 * runs from StartTrial through the TrialExpired checks to EndTrial, which puts the earlier skin
 * back; an award or a change of skin ends it without that. Its play-time start lives only in two
 * statics and is lost with the run. Known replaces a worn or before-trial id that the catalogue
 * lacks with 0, and lets ids through unchecked when there is no catalogue.
 */
#include "game/economy/SkinWardrobe.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/base/PrefInfo.h"
#include "game/economy/ItemList.h"

#include <algorithm>

namespace game {

using engine::DateTime;

const std::vector<int>& SkinWardrobe::DefaultPrices() {
    static const std::vector<int> prices = [] {
        std::vector<int> list = {20000, 40000, 60000, 80000, 100000};
        // Keeps the five prices above and fills the sixth to eighteenth with 120000.
        list.resize(18, 120000);
        return list;
    }();
    return prices;
}

int SkinWardrobe::Price(const std::vector<int>& prices, int buyCount) {
    const std::vector<int>& list = prices.empty() ? DefaultPrices() : prices;
    // With the default prices a count of 30 is held to index 17 and costs 120000; a negative count
    // reads the first price.
    return list[size_t(std::clamp(buyCount, 0, int(list.size()) - 1))];
}

int SkinWardrobe::NextPrice(const std::vector<int>& prices) {
    return Price(prices, PrefInfo::kBuyCount.Get());
}

bool SkinWardrobe::IsOwned(int id) {
    return PrefInfo::IsUnlocked(id, 0);
}

bool SkinWardrobe::IsAvailable(int id) {
    // -1 is stored when no trial is on, so without the `id >= 0` test an id of -1 would match it.
    return IsOwned(id) || (id >= 0 && id == PrefInfo::GetTrialSkin());
}

int SkinWardrobe::Known(const ItemList* list, int id, const char* what) {
    if (!list || list->Has(id)) return id;
    engine::Log::Warning("Skins: stored ", what, " skin ", id,
                         " is not in the catalogue; the starting skin is used");
    return 0;
}

int SkinWardrobe::Worn(const ItemList* list) {
    int stored = PrefInfo::GetCurrentSkin();
    int worn = Known(list, stored, "worn");
    if (worn != stored) PrefInfo::SetCurrentSkin(worn, 0);
    return worn;
}

void SkinWardrobe::Wear(int id) {
    PrefInfo::SetCurrentSkin(id, 0);
}

bool SkinWardrobe::Award(const ItemList* list, int id, const char* caller) {
    if (list && !list->Has(id)) {
        engine::Log::Error(caller, ": skin ", id, " is not in the catalogue; not awarded");
        return false;
    }
    // Clearing the trial here, not through EndTrial, keeps the earlier skin from being put back
    // over the award.
    PrefInfo::SetTrialSkin(-1);
    PrefInfo::SetUnlocked(id, true, 0);
    Wear(id);
    return true;
}

void SkinWardrobe::StartTrial(int id) {
    int old = PrefInfo::GetTrialSkin();
    PrefInfo::SetTrialSkin(id);
    // Must come before Wear, which overwrites the current skin. Wearing 2, then trying 5 and after
    // it 7, keeps 2 and not 5.
    if (old == -1) PrefInfo::SetBeforeTrialSkin(PrefInfo::GetCurrentSkin());
    Wear(id);
    PrefInfo::SetLastTrialTime(DateTime::Now());
    trialPlayStart = engine::Time::UnscaledNow();
    trialPlaySkin = id;
}

void SkinWardrobe::EndTrialIfChanged() {
    int trial = PrefInfo::GetTrialSkin();
    if (trial != -1 && trial != PrefInfo::GetCurrentSkin()) PrefInfo::SetTrialSkin(-1);
}

bool SkinWardrobe::TrialExpired() {
    return TrialExpired(DateTime::Now(), engine::Time::UnscaledNow());
}

bool SkinWardrobe::TrialExpired(DateTime now, double playNow) {
    int trial = PrefInfo::GetTrialSkin();
    if (trial == -1) return false;
    std::int64_t elapsed = DateTime::SecondsBetween(PrefInfo::GetLastTrialTime(), now);
    if (elapsed < 0) {
        engine::Log::Warning("Skins: the trial of skin ", trial,
                             " began after now (clock moved back); it is over");
        return true;
    }
    if (elapsed >= kTrialSeconds) return true;
    // Play time counts only for a trial started in this run. After a restart `trialPlaySkin` is
    // -1, matches no trial, and the wall clock alone decides.
    return trialPlaySkin == trial && trialPlayStart >= 0 &&
           playNow - trialPlayStart >= kTrialSeconds;
}

void SkinWardrobe::EndTrial(const ItemList* list) {
    PrefInfo::SetTrialSkin(-1);
    trialPlaySkin = -1;
    trialPlayStart = -1;
    int before = PrefInfo::GetBeforeTrialSkin();
    int restored = Known(list, before, "before-trial");
    if (restored != before) PrefInfo::SetBeforeTrialSkin(restored);
    Wear(restored);
}

void SkinWardrobe::CheckStored(const ItemList* list) {
    if (!list) return;
    int trial = PrefInfo::GetTrialSkin();
    if (trial != -1 && !list->Has(trial)) {
        engine::Log::Warning("Skins: skin ", trial, " on trial is not in the catalogue; the ",
                             "trial ends");
        // Only a player still wearing the lost trial skin is moved to the earlier one; another
        // worn skin is left to the check at the end.
        bool wornOnTrial = PrefInfo::GetCurrentSkin() == trial;
        PrefInfo::SetTrialSkin(-1);
        int before = Known(list, PrefInfo::GetBeforeTrialSkin(), "before-trial");
        PrefInfo::SetBeforeTrialSkin(before);
        if (wornOnTrial) Wear(before);
    }
    int before = PrefInfo::GetBeforeTrialSkin();
    if (int known = Known(list, before, "before-trial"); known != before)
        PrefInfo::SetBeforeTrialSkin(known);
    // Called for its side effect of storing 0 over a worn id that the catalogue lacks.
    Worn(list);
}

std::vector<int> SkinWardrobe::NotOwned(const ItemList* list, int type) {
    std::vector<int> ids;
    if (!list) return ids;
    for (const Item* item : list->Get(type))
        if (!IsOwned(item->id)) ids.push_back(item->id);
    return ids;
}

int SkinWardrobe::AddAd(int id) {
    int count = PrefInfo::GetAdCount(id, 0) + 1;
    PrefInfo::SetAdCount(id, 0, count);
    return count;
}

void SkinWardrobe::ResetRun() {
    trialPlayStart = -1;
    trialPlaySkin = -1;
}

} // namespace game
