#pragma once

#include "engine/content/Resources.h"
#include "engine/core/RecordTraits.h"
#include "engine/render/Sprite.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace game {

// One tiered goal as content writes it: level i asks for `targets`[i] and pays `rewards`[i]
// (above 10 coins, else gems). `counts` names what advances it ("coin", "key", "card",
// "heart", "win"; empty: nothing does).
struct AchievementData {
    static constexpr int kMaxLevels = 10;

    int id = 0;
    std::string title;
    std::vector<int> rewards;
    std::vector<int> targets;
    std::shared_ptr<const engine::Sprite> icon;
    std::string counts;

    static void Describe(engine::RecordBuilder<AchievementData>& b) {
        ENGINE_FIELDS(b, id, title, rewards, targets, icon, counts);
    }

    // Levels both lists cover, at most ten: a short list ends the achievement early rather
    // than reading past its end.
    int LevelCount() const {
        return std::min({int(rewards.size()), int(targets.size()), kMaxLevels});
    }
    static bool PaysCoins(int reward) { return reward > 10; }
    // Level `level` is open to claim with this progress.
    bool Claimable(int progress, int level) const {
        return level >= 0 && level < LevelCount() && progress >= targets[size_t(level)];
    }
};

} // namespace game
