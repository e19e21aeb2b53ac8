#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "game/ui/Panel.h"

namespace engine {
class Text;
}

namespace game {

// Asks before the app closes. While it shows, the HUD leaves the back key to it.
class QuitPanel : public Panel, public engine::LastWinsSingleton<QuitPanel> {
public:
    engine::Ref<engine::Text> messageText;

    static void Describe(engine::ComponentTypeBuilder<QuitPanel>& b);

    void SetUp();
    void Quit();
    void Close() override;
    void PostInit() override;
};

} // namespace game
