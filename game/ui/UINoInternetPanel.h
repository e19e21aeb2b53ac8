#pragma once

#include "engine/core/Ref.h"
#include "game/ui/Panel.h"

namespace game {

// Tells the player that a rewarded ad needs a connection; its contents are content.
class UINoInternetPanel : public Panel {
public:
    UINoInternetPanel();
    static inline engine::Ref<UINoInternetPanel> instance;

    static void Describe(engine::ComponentTypeBuilder<UINoInternetPanel>& b);

    void SetUp() { Show(); }
    // The latest one set up is the one that tells the player.
    void PostInit() override;

private:
    bool listening = false;
};

} // namespace game
