/*
 * Logs the message a caller passes in and opens the panel; PostInit publishes the shared Instance
 * and OnDestroy clears it if still its own.
 */
#include "game/ui/FinishEndlessPanel.h"

#include "engine/core/Log.h"

namespace game {

void FinishEndlessPanel::Describe(engine::ComponentTypeBuilder<FinishEndlessPanel>& b) {
    b.Inherit<Panel>();
}

void FinishEndlessPanel::PostInit() {
    Instance = this;
}

void FinishEndlessPanel::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

void FinishEndlessPanel::SetUp(std::string message) {
    engine::Log::Debug("FINISH ENDLESS: ", message);
    Show();
}

} // namespace game
