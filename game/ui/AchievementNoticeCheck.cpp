/*
 * Keeps the achievements badge in step with what can be claimed. Refresh recomputes the state from
 * the table on enabling, on progress and on a claim, so no state is kept between calls.
 */
#include "game/ui/AchievementNoticeCheck.h"

#include "engine/core/GameObject.h"
#include "game/base/PrefInfo.h"
#include "game/base/RefWidgets.h"
#include "game/economy/AchievementDataScripableObject.h"
#include "game/ui/AchievementRow.h"

namespace game {

void AchievementNoticeCheck::Describe(engine::ComponentTypeBuilder<AchievementNoticeCheck>& b) {
    ENGINE_FIELDS(b, noticeObj, data);
    ENGINE_METHODS(b, Refresh);
}

void AchievementNoticeCheck::Awake() {
    // Progress and claims change while the badge shows (the list opens over it).
    progressToken = PrefInfo::onAchivementProgress.Add([this](int) { Refresh(); }, this);
    claimToken = AchievementRow::onClaimed.Add([this](int) { Refresh(); }, this);
}

void AchievementNoticeCheck::OnDestroy() {
    // The listeners capture this, so they must be gone before the object is.
    PrefInfo::onAchivementProgress.Remove(progressToken);
    AchievementRow::onClaimed.Remove(claimToken);
}

void AchievementNoticeCheck::OnEnable() {
    Refresh();
}

void AchievementNoticeCheck::Refresh() {
    const AchievementDataScripableObject* table = data.Get();
    // A table set on the component wins over the shared one; with neither, the badge is hidden.
    if (!table) table = AchievementDataScripableObject::Instance.Get();
    SetShown(noticeObj, table && table->AnyClaimable());
}

} // namespace game
