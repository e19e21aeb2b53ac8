/*
 * Gathers the mode buttons under the holder and passes refreshes on to them. Refresh calls SetUp
 * itself, so it works even before Awake has run. A chosen mode leaves as a request to the
 * director, carrying the unlocked level from the saved progress.
 */
#include "game/ui/ModeButtonManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/base/AskDirector.h"
#include "game/base/GameEvents.h"
#include "game/base/PrefInfo.h"
#include "game/ui/ModeButton.h"

#include <vector>

namespace game {

void ModeButtonManager::Describe(engine::ComponentTypeBuilder<ModeButtonManager>& b) {
    ENGINE_FIELDS(b, holder);
    ENGINE_METHODS(b, SetUp, Refresh, OnSelected);
}

void ModeButtonManager::Awake() {
    ClaimInstance(this);
    SetUp();
}

void ModeButtonManager::OnDestroy() {
    ReleaseInstance(this);
}

void ModeButtonManager::SetUp() {
    if (isSetUp) return;
    // Set before the holder is checked, so a missing holder is logged once and one assigned later
    // is not picked up.
    isSetUp = true;
    engine::Transform* row = holder.Get();
    if (!row) {
        engine::Log::Warning("ModeButtonManager ", gameObject->name, ": no holder set");
        return;
    }
    std::vector<ModeButton*> found;
    row->gameObject->GetComponentsInChildren<ModeButton>(found, true);
    for (ModeButton* button : found)
        buttons.emplace_back(button);
}

void ModeButtonManager::Refresh() {
    SetUp();
    for (const engine::Ref<ModeButton>& button : buttons)
        if (ModeButton* shown = button.Get()) shown->Refresh();
}

void ModeButtonManager::OnSelected(int mode) {
    // The mode arrives as a plain int, so it is checked before the cast; kGameModeCount itself is
    // already out of range.
    if (mode < 0 || mode >= kGameModeCount) {
        engine::Log::Error("ModeButtonManager: no mode ", mode);
        return;
    }
    GameMode chosen = static_cast<GameMode>(mode);
    AskDirector("ModeButtonManager",
                LevelPlayAsked{PrefInfo::GetTotalUnlockedLevel(chosen), chosen});
}

} // namespace game
