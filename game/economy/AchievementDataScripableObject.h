#pragma once

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "game/economy/AchievementData.h"

#include <vector>

namespace game {

// The achievement table, as content. Rows of the panel show its entries in order.
class AchievementDataScripableObject
    : public engine::Component,
      public engine::FirstWinsSingleton<AchievementDataScripableObject> {
public:
    std::vector<AchievementData> datas;

    static void Describe(engine::ComponentTypeBuilder<AchievementDataScripableObject>& b);

    void Awake() override;
    void OnDestroy() override;

    // Entry at position i; none outside the table.
    const AchievementData* Get(int i) const;
    const AchievementData* GetById(int id) const;
    int Count() const { return int(datas.size()); }
    // Any of the achievements 0 to 4 has a level reached and not claimed.
    bool AnyClaimable() const;

    // Logs what content got wrong (repeated ids, lists of different lengths or not ten long,
    // unknown counters) and drops entries listed twice.
    void Check();
};

} // namespace game
