/*
 * Turns gameplay events into stored achievement progress. Awake subscribes one handler per event
 * type, and each passes its counter name to Count, which adds one to every table entry with
 * exactly that name. The names here must match those the table uses, or the event advances
 * nothing.
 */
#include "game/economy/AchievementTracker.h"

#include "engine/core/EventChannel.h"
#include "game/base/GameEvents.h"
#include "game/base/PrefInfo.h"
#include "game/economy/AchievementDataScripableObject.h"

#include <climits>

namespace game {

void AchievementTracker::Describe(engine::ComponentTypeBuilder<AchievementTracker>& b) {
    ENGINE_FIELDS(b, table);
}

void AchievementTracker::Awake() {
    engine::EventChannel<CoinPicked>::Subscribe([this](const CoinPicked&) { Count("coin"); }, this);
    engine::EventChannel<KeyTaken>::Subscribe([this](const KeyTaken&) { Count("key"); }, this);
    engine::EventChannel<CardUsed>::Subscribe([this](const CardUsed&) { Count("card"); }, this);
    engine::EventChannel<HeartCollected>::Subscribe(
        [this](const HeartCollected&) { Count("heart"); }, this);
    engine::EventChannel<LevelWon>::Subscribe([this](const LevelWon&) { Count("win"); }, this);
}

void AchievementTracker::Count(std::string_view what) const {
    // Looked up on each call, so a table that appears after Awake is still found; with none at all
    // the event goes uncounted.
    const AchievementDataScripableObject* list = table.Get();
    if (!list) list = AchievementDataScripableObject::Instance.Get();
    if (!list) return;
    for (const AchievementData& data : list->datas) {
        if (data.counts != what) continue;
        int progress = PrefInfo::GetAchivementProgress(data.id);
        // Stops at INT_MAX, since adding one more would overflow a signed int.
        if (progress < INT_MAX) PrefInfo::SetAchivementProgress(data.id, progress + 1);
    }
}

} // namespace game
