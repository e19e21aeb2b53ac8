#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "game/ui/Panel.h"

namespace engine {
class Text;
}

namespace game {

// Sends the player back to the Block levels, saying why.
class PlayNormalModePanel : public Panel, public engine::LastWinsSingleton<PlayNormalModePanel> {
public:
    engine::Ref<engine::Text> text;

    static void Describe(engine::ComponentTypeBuilder<PlayNormalModePanel>& b);

    void PostInit() override;
    void OnDestroy() override;

    // The Block levels earn gems.
    void SetUp();
    // Keep going in the Block levels.
    void SetUpNormal();
    void PlayNormalLevel();
};

} // namespace game
