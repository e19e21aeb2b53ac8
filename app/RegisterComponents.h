#pragma once

namespace app {

// Registers every component type the game's content may name: the engine's folders and the
// game's. The demo scenes' own components are apart (app/sample/DemoComponents.h).
void RegisterComponents();

} // namespace app
