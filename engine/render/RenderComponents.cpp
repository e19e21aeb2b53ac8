/*
 * Hands the asset loaders, then the render component types, to their registries in a single pass.
 */
#include "engine/render/RenderComponents.h"

#include "engine/core/ComponentType.h"
#include "engine/render/Camera.h"
#include "engine/render/JaggedLineRenderer.h"
#include "engine/render/Light2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteShapeRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/detail/RenderAssets.h"

namespace engine {

void RegisterRenderComponents() {
    // The initialiser of a function-local static runs on the first call only, and simultaneous
    // first callers wait for it, so no lock is needed. A new component type belongs inside this
    // lambda.
    static const bool done = [] {
        RenderAssets::RegisterLoaders();
        ComponentRegistry::Register<Camera>();
        ComponentRegistry::Register<SpriteRenderer>();
        ComponentRegistry::Register<SpriteShapeRenderer>();
        ComponentRegistry::Register<LineRenderer>();
        ComponentRegistry::Register<JaggedLineRenderer>();
        ComponentRegistry::Register<TrailRenderer>();
        ComponentRegistry::Register<ParticleSystem>();
        ComponentRegistry::Register<Light2D>();
        return true;
    }();
    (void)done;
}

} // namespace engine
