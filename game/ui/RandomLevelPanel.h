#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "game/ui/Panel.h"

namespace game {

// Every Block level is cleared: offers random replays of earlier ones.
class RandomLevelPanel : public Panel, public engine::LastWinsSingleton<RandomLevelPanel> {
public:
    static void Describe(engine::ComponentTypeBuilder<RandomLevelPanel>& b);

    void PostInit() override;
    void OnDestroy() override;

    void SetUp();
    // A random Block level from 2 to the count - 1; random play stays on for the run.
    void PlayRandom();
    // Home instead.
    void Close() override;
};

} // namespace game
