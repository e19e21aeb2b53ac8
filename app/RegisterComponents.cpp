#include "app/RegisterComponents.h"

#include "app/sample/Blinker.h"
#include "app/sample/DemoAdButton.h"
#include "app/sample/DemoAutoPress.h"
#include "app/sample/DemoFillCycler.h"
#include "app/sample/DemoHeroControls.h"
#include "app/sample/DemoPanel.h"
#include "app/sample/DemoParticleTarget.h"
#include "app/sample/DemoTweenLoop.h"
#include "app/sample/Oscillator.h"
#include "app/sample/TriggerCounter.h"
#include "engine/anim/AnimComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/core/ComponentType.h"
#include "engine/physics/RegisterPhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UIComponents.h"
#include "game/economy/EconomyComponents.h"
#include "game/flow/FlowComponents.h"
#include "game/fx/FxComponents.h"
#include "game/hazards/HazardComponents.h"
#include "game/level/LevelComponents.h"
#include "game/mechanisms/MechanismComponents.h"
#include "game/player/PlayerComponents.h"
#include "game/services/ServiceComponents.h"
#include "game/ui/GameUiComponents.h"

namespace app {

void RegisterComponents() {
    engine::RegisterPhysicsComponents();
    engine::RegisterRenderComponents();
    engine::RegisterUIComponents();
    engine::RegisterAnimComponents();
    engine::RegisterAudioComponents();
    engine::ComponentRegistry::Register<TriggerCounter>("TriggerCounter");
    engine::ComponentRegistry::Register<Blinker>("Blinker");
    engine::ComponentRegistry::Register<Oscillator>("Oscillator");
    engine::ComponentRegistry::Register<DemoAdButton>("DemoAdButton");
    engine::ComponentRegistry::Register<DemoAutoPress>("DemoAutoPress");
    engine::ComponentRegistry::Register<DemoFillCycler>("DemoFillCycler");
    engine::ComponentRegistry::Register<DemoHeroControls>("DemoHeroControls");
    engine::ComponentRegistry::Register<DemoPanel>("DemoPanel");
    engine::ComponentRegistry::Register<DemoParticleTarget>("DemoParticleTarget");
    engine::ComponentRegistry::Register<DemoTweenLoop>("DemoTweenLoop");
    game::RegisterFlowComponents();
    game::RegisterLevelComponents();
    game::RegisterFxComponents();
    game::RegisterGameUiComponents();
    game::RegisterEconomyComponents();
    game::RegisterServiceComponents();
    game::RegisterPlayerComponents();
    game::RegisterMechanismComponents();
    game::RegisterHazardComponents();
}

} // namespace app
