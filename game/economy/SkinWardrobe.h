#pragma once

#include "engine/core/DateTime.h"

#include <vector>

namespace game {

class ItemList;

// The rules of owning, wearing and trying skins over the stored keys, shared by the shop, the
// home screen, the offers and the result panels. Every id read from the store is checked
// against the catalogue when there is one: stored values outlive catalogue changes.
class SkinWardrobe {
public:
    // How long a trial lasts, of wall-clock time and of play time alike.
    static constexpr int kTrialSeconds = 180;

    // The coin prices of the random purchase, by the number of purchases so far.
    static const std::vector<int>& DefaultPrices();
    // The price of purchase number `buyCount` + 1: past the end of the list the last price holds;
    // an empty list prices by the defaults.
    static int Price(const std::vector<int>& prices, int buyCount);
    static int NextPrice(const std::vector<int>& prices);

    static bool IsOwned(int id);
    // Owned, or worn on trial: what a shop cell shows as available.
    static bool IsAvailable(int id);

    // The skin worn now; a stored id the catalogue lacks is logged and reads (and is stored
    // back) as the starting skin.
    static int Worn(const ItemList* list);
    static void Wear(int id);
    // Owned and worn, any trial over. An id the catalogue lacks is logged and skipped (false).
    static bool Award(const ItemList* list, int id, const char* caller);

    // Starts (or restarts) a trial of `id` now; the skin worn before the first of consecutive
    // trials is kept to come back to.
    static void StartTrial(int id);
    // The player wore another skin during a trial: the trial is over, nothing is restored.
    static void EndTrialIfChanged();
    // A trial is running and has used up its time. A start time later than now (the clock was
    // moved back) or one that cannot be read counts as used up, and so do three minutes of
    // play in this run, whatever the clock says.
    static bool TrialExpired();
    static bool TrialExpired(engine::DateTime now, double playNow);
    // Ends the running trial and wears again what was worn before it.
    static void EndTrial(const ItemList* list);

    // Mends stored skin values the catalogue no longer knows (logged): the worn and before-trial
    // skins read as 0, an unknown trial skin ends its trial.
    static void CheckStored(const ItemList* list);

    // The ids of one kind that are not owned, in catalogue order (the offers' candidates).
    static std::vector<int> NotOwned(const ItemList* list, int type);

    // One more rewarded ad watched towards `id`; the new count.
    static int AddAd(int id);

    // Forgets the play-time start of the trial (tests, a new run).
    static void ResetRun();

private:
    static int Known(const ItemList* list, int id, const char* what);
    // Play time when the trial running now started in this run, and its skin; -1: none.
    static inline double trialPlayStart = -1;
    static inline int trialPlaySkin = -1;
};

} // namespace game
