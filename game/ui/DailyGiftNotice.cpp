/*
 * The subscription lasts from OnEnable to OnDisable; a claim made while the button is disabled is
 * picked up by the Refresh that OnEnable runs.
 */
#include "game/ui/DailyGiftNotice.h"

#include "engine/core/GameObject.h"
#include "game/base/RefWidgets.h"
#include "game/economy/DailyStreak.h"

namespace game {

void DailyGiftNotice::Describe(engine::ComponentTypeBuilder<DailyGiftNotice>& b) {
    ENGINE_FIELDS(b, noticeObj);
}

void DailyGiftNotice::OnEnable() {
    DailyStreak::onClaimed.Add([this](int) { Refresh(); }, this);
    Refresh();
}

void DailyGiftNotice::OnDisable() {
    DailyStreak::onClaimed.RemoveOwner(this);
}

void DailyGiftNotice::Refresh() {
    SetShown(noticeObj, !DailyStreak::ClaimedToday());
}

} // namespace game
