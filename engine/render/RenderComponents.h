#pragma once

namespace engine {

// Registers the render component types under their names for content ("Camera",
// "SpriteRenderer", "SpriteShapeRenderer", "LineRenderer", "TrailRenderer",
// "ParticleSystem", "Light2D") and the asset loaders (sprites, materials, shape profiles).
// Once at start-up; calling again does nothing.
void RegisterRenderComponents();

} // namespace engine
