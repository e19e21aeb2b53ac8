/*
 * Sets a badge from SpinPanel's own free-spin rule, read only when the component is enabled, not
 * while it stays so.
 */
#include "game/ui/SpinNoticeCheck.h"

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "game/base/RefWidgets.h"
#include "game/ui/SpinPanel.h"

namespace game {

void SpinNoticeCheck::Describe(engine::ComponentTypeBuilder<SpinNoticeCheck>& b) {
    ENGINE_FIELDS(b, noticeObj);
}

void SpinNoticeCheck::OnEnable() {
    SetShown(noticeObj, SpinPanel::FreeSpinAvailable(engine::DateTime::Now()));
}

} // namespace game
