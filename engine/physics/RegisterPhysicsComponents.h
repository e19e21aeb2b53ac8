#pragma once

namespace engine {

// Makes every physics component known to content by its type name. Safe to call again.
void RegisterPhysicsComponents();

} // namespace engine
