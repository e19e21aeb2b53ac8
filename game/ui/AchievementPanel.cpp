/*
 * Fills the achievement list and announces newly reached levels. SetUp opens the panel and hands
 * each row its table entry, while Check runs on every progress event, whether or not the list is
 * open. Home's isStarted acts as a lock: SetUp takes it and Deactive gives it back.
 */
#include "game/ui/AchievementPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/base/PrefInfo.h"
#include "game/economy/AchievementDataScripableObject.h"
#include "game/ui/AchievementRow.h"
#include "game/ui/Home.h"
#include "game/ui/SmallNoticePanel.h"

#include <algorithm>

namespace game {

void AchievementPanel::Describe(engine::ComponentTypeBuilder<AchievementPanel>& b) {
    b.Inherit<Panel>();
    ENGINE_FIELDS(b, rows, data);
    ENGINE_METHODS(b, SetUp);
}

void AchievementPanel::PostInit() {
    ClaimInstance(this);
    // A nonzero token means the listener is already in place; adding a second one would run Check
    // twice per event.
    if (progressToken != 0) return;
    progressToken = PrefInfo::onAchivementProgress.Add(
        [this](int id) {
            // Another panel may have taken over as the instance; only the current one announces.
            if (IsInstance(this)) Check(id);
        },
        this);
}

void AchievementPanel::OnDestroy() {
    if (progressToken != 0) PrefInfo::onAchivementProgress.Remove(progressToken);
    ReleaseInstance(this);
}

const AchievementDataScripableObject* AchievementPanel::Table() const {
    if (const AchievementDataScripableObject* table = data.Get()) return table;
    return AchievementDataScripableObject::Instance.Get();
}

void AchievementPanel::SetUp() {
    Home* home = Home::Instance.Get();
    // Something else opened from the home screen holds the lock, so the request is ignored.
    if (home && home->isStarted) return;
    if (home) home->isStarted = true;
    const AchievementDataScripableObject* table = Table();
    if (!table) engine::Log::Error("AchievementPanel: no achievement table; the list is empty");
    Show();
    for (size_t i = 0; i < rows.size(); ++i) {
        AchievementRow* row = rows[i].Get();
        if (!row) continue;
        const AchievementData* achievement = table ? table->Get(int(i)) : nullptr;
        // Rows beyond the end of the table are hidden, and without a table all rows are.
        row->gameObject->SetActive(achievement != nullptr);
        if (achievement) row->SetUp(*achievement);
    }
    if (table && table->Count() > int(rows.size()))
        engine::Log::Warning("AchievementPanel: ", table->Count(), " achievements, ", rows.size(),
                             " rows; the rest are not shown");
}

void AchievementPanel::Deactive() {
    Panel::Deactive();
    if (Home* home = Home::Instance.Get()) home->isStarted = false;
}

void AchievementPanel::Check(int id) {
    const AchievementDataScripableObject* table = Table();
    const AchievementData* achievement = table ? table->GetById(id) : nullptr;
    if (!achievement) return;
    int progress = PrefInfo::GetAchivementProgress(id);
    int level = std::max(PrefInfo::GetAchivementLevel(id), 0);
    // Runs from the highest level down to the first unclaimed one and stops after one notice. If
    // levels 0 and 1 are both claimable and unannounced, this call announces 1 and a later one
    // announces 0.
    for (int i = achievement->LevelCount() - 1; i >= level; --i) {
        if (!achievement->Claimable(progress, i)) continue;
        std::string key = PrefInfo::AchievementNoticeKey(id, i);
        if (engine::Prefs::GetInt(key, 0) != 0) continue;
        // Stored even when no notice panel exists, so that level is not announced later either.
        engine::Prefs::SetInt(key, 1);
        if (SmallNoticePanel* notice = SmallNoticePanel::Instance.Get())
            notice->SetUp(AchievementRow::Title(*achievement,
                                                std::to_string(achievement->targets[size_t(i)])),
                          achievement->icon);
        return;
    }
}

} // namespace game
