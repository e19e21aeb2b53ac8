/*
 * Holds the achievement table and answers lookups on it. Awake runs Check before claiming the
 * instance, so whoever reaches the table through Instance finds repeated ids already removed. Get
 * goes by position and GetById by id, and the two need not agree. Both return pointers into datas,
 * which stop being valid once that list is rebuilt or resized.
 */
#include "game/economy/AchievementDataScripableObject.h"

#include "engine/core/Log.h"
#include "game/base/PrefInfo.h"

#include <set>

namespace game {

void AchievementDataScripableObject::Describe(
    engine::ComponentTypeBuilder<AchievementDataScripableObject>& b) {
    ENGINE_FIELDS(b, datas);
}

void AchievementDataScripableObject::Awake() {
    Check();
    ClaimInstance(this);
}

void AchievementDataScripableObject::OnDestroy() {
    ReleaseInstance(this);
}

void AchievementDataScripableObject::Check() {
    // The empty text is listed because an entry that nothing advances is legitimate and should not
    // be logged.
    static const std::set<std::string> counters{"", "coin", "key", "card", "heart", "win"};
    std::set<int> seen;
    std::vector<AchievementData> kept;
    kept.reserve(datas.size());
    for (AchievementData& data : datas) {
        if (!seen.insert(data.id).second) {
            engine::Log::Error("AchievementData: achievement ", data.id,
                               " listed twice; the first is kept");
            continue;
        }
        // Such an entry is logged but kept, since LevelCount bounds its use: 8 targets with 10
        // rewards give 8 levels.
        if (data.rewards.size() != data.targets.size() ||
            data.targets.size() != size_t(AchievementData::kMaxLevels))
            engine::Log::Error("AchievementData: achievement ", data.id, " has ",
                               data.targets.size(), " targets and ", data.rewards.size(),
                               " rewards, not ", AchievementData::kMaxLevels, "; it ends after ",
                               data.LevelCount(), " levels");
        if (!counters.count(data.counts))
            engine::Log::Error("AchievementData: achievement ", data.id, " counts unknown '",
                               data.counts, "'; nothing advances it");
        // The move empties the entry's strings and lists, so every check that reads them has to
        // come before it.
        kept.push_back(std::move(data));
    }
    datas = std::move(kept);
}

const AchievementData* AchievementDataScripableObject::Get(int i) const {
    if (i < 0 || i >= Count()) return nullptr;
    return &datas[size_t(i)];
}

const AchievementData* AchievementDataScripableObject::GetById(int id) const {
    for (const AchievementData& data : datas)
        if (data.id == id) return &data;
    return nullptr;
}

bool AchievementDataScripableObject::AnyClaimable() const {
    // These are ids, not positions, and a missing id is skipped. With targets 10 and 50, progress
    // 50 at level 1 is claimable; a level at or past LevelCount is not.
    for (int id = 0; id <= 4; ++id) {
        const AchievementData* data = GetById(id);
        if (data &&
            data->Claimable(PrefInfo::GetAchivementProgress(id), PrefInfo::GetAchivementLevel(id)))
            return true;
    }
    return false;
}

} // namespace game
