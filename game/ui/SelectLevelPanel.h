#pragma once

#include "engine/core/Singleton.h"
#include "game/ui/LevelGridPanel.h"

namespace game {

// The Block levels, ten to a page, opening on the page of the level the player is at.
class SelectLevelPanel : public LevelGridPanel, public engine::LastWinsSingleton<SelectLevelPanel> {
public:
    static constexpr int kLevelPerPage = 10;

    SelectLevelPanel() : LevelGridPanel(kLevelPerPage) {}

    static void Describe(engine::ComponentTypeBuilder<SelectLevelPanel>& b);

    void PostInit() override;
    void OnDestroy() override;

    // Ignored while the home screen is starting something.
    void SetUp();
    void OnSelected(const LevelButton& button);

protected:
    int LevelTotal() const override;
    void ShowTiles() override;
};

} // namespace game
