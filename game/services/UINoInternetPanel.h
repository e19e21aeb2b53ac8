#pragma once

#include "engine/core/Ref.h"
#include "game/ui/Panel.h"

namespace game {

// Tells the player that a rewarded ad needs a connection; its contents are content.
class UINoInternetPanel : public Panel {
public:
    static inline engine::Ref<UINoInternetPanel> instance;

    static void Describe(engine::ComponentTypeBuilder<UINoInternetPanel>& b);

    void SetUp() { Show(); }
    void PostInit() override { instance = this; }
};

} // namespace game
