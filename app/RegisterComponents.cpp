#include "app/RegisterComponents.h"

#include "app/sample/Blinker.h"
#include "app/sample/Oscillator.h"
#include "app/sample/TriggerCounter.h"
#include "engine/anim/AnimComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/core/ComponentType.h"
#include "engine/physics/RegisterPhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UIComponents.h"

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
}

} // namespace app
