#pragma once

namespace app {

// Registers the components of the engine's sample and demo scenes (scenes/*Demo.json,
// scenes/Sample.json). The game itself never names them: the program registers them only when
// it is asked to open a scene of its own choosing (--scene).
void RegisterDemoComponents();

} // namespace app
