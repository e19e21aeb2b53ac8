#pragma once

namespace app {

// Registers every component type content may name: the engine's folders and the program's own.
void RegisterComponents();

} // namespace app
