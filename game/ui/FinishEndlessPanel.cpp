/*
 * Shows a panel with fixed text; the caller's message goes to the debug log, so changing it alters
 * nothing on screen.
 */
#include "game/ui/FinishEndlessPanel.h"

#include "engine/core/Log.h"

namespace game {

void FinishEndlessPanel::Describe(engine::ComponentTypeBuilder<FinishEndlessPanel>& b) {
    b.Inherit<Panel>();
}

void FinishEndlessPanel::PostInit() {
    ClaimInstance(this);
}

void FinishEndlessPanel::OnDestroy() {
    ReleaseInstance(this);
}

void FinishEndlessPanel::SetUp(std::string message) {
    engine::Log::Debug("FINISH ENDLESS: ", message);
    Show();
}

} // namespace game
