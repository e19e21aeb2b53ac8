/*
 * Puts the demo scenes' component types into the engine's registry. Run calls it only when a scene
 * was given on the command line, after the game's own components and before the session starts.
 */
#include "app/sample/DemoComponents.h"

#include "app/sample/Blinker.h"
#include "app/sample/DemoAdButton.h"
#include "app/sample/DemoAutoPress.h"
#include "app/sample/DemoEffectShow.h"
#include "app/sample/DemoFillCycler.h"
#include "app/sample/DemoHeroControls.h"
#include "app/sample/DemoPanel.h"
#include "app/sample/DemoParticleTarget.h"
#include "app/sample/DemoTweenLoop.h"
#include "app/sample/Oscillator.h"
#include "app/sample/TriggerCounter.h"
#include "engine/core/ComponentType.h"

namespace app {

// Each type is registered by its class alone, so a new demo component needs its header included
// above and a line here before a scene can use it.
void RegisterDemoComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<TriggerCounter>();
    ComponentRegistry::Register<Blinker>();
    ComponentRegistry::Register<Oscillator>();
    ComponentRegistry::Register<DemoAdButton>();
    ComponentRegistry::Register<DemoAutoPress>();
    ComponentRegistry::Register<DemoEffectShow>();
    ComponentRegistry::Register<DemoFillCycler>();
    ComponentRegistry::Register<DemoHeroControls>();
    ComponentRegistry::Register<DemoPanel>();
    ComponentRegistry::Register<DemoParticleTarget>();
    ComponentRegistry::Register<DemoTweenLoop>();
}

} // namespace app
