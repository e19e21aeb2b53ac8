#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "game/ui/Panel.h"

#include <string>

namespace engine {
class Text;
}

namespace game {

// The in-level pause menu: the level's chapter and number, Home, Select Level, Retry and
// Resume. Game time stands still while it shows and runs on as it was once it closes.
class PausePanel : public Panel, public engine::LastWinsSingleton<PausePanel> {
public:
    PausePanel();
    engine::Ref<engine::Text> levelText;

    static void Describe(engine::ComponentTypeBuilder<PausePanel>& b);

    void PostInit() override;
    void OnDestroy() override;
    void OnDisable() override;

    void SetUp();
    void BackHome();
    void SelectLevel();
    void Retry();
    // The settings panel is not in the game yet: Setting resumes, as Resume does.
    void Setting() { Close(); }
    void Resume() { Close(); }
    void Close() override;

    // "Chapter 3-Level 12": four levels to a chapter.
    static std::string ChapterLabel(int level);
    // Game time is held still by this panel.
    bool IsFreezing() const { return freezing; }

private:
    void Freeze();
    void Unfreeze();
    bool freezing = false;
    float heldTimeScale = 1;
};

} // namespace game
