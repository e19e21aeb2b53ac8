#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "game/ui/Panel.h"

#include <vector>

namespace game {

class AchievementDataScripableObject;
class AchievementRow;

// The achievement list, opened from the home screen: row i shows achievement i of the table.
// It also announces, once each, a level that progress has just reached.
class AchievementPanel : public Panel, public engine::LastWinsSingleton<AchievementPanel> {
public:
    std::vector<engine::Ref<AchievementRow>> rows;
    // The table; empty: the scene's.
    engine::Ref<AchievementDataScripableObject> data;

    static void Describe(engine::ComponentTypeBuilder<AchievementPanel>& b);

    void PostInit() override;
    void OnDestroy() override;
    void Deactive() override;

    void SetUp();
    // The highest level of achievement `id` reached and not yet announced gets the notice.
    void Check(int id);

private:
    const AchievementDataScripableObject* Table() const;
    uint64_t progressToken = 0;
};

} // namespace game
