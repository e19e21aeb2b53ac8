#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "game/ui/Panel.h"

#include <string>

namespace game {

// There are no more levels to play (for now). Its text is content.
class FinishEndlessPanel : public Panel, public engine::LastWinsSingleton<FinishEndlessPanel> {
public:
    static void Describe(engine::ComponentTypeBuilder<FinishEndlessPanel>& b);

    void PostInit() override;
    void OnDestroy() override;

    // `message` is what the caller would say; the panel shows its own fixed text.
    void SetUp(std::string message);
};

} // namespace game
