/*
 * Forwards the renderer's visibility callbacks to the `isVisible` flag of a portal, assigned or
 * found among the parents, which the portal's arrival sequence waits on.
 */
#include "game/mechanisms/VisibleCheck2.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/mechanisms/TeleportPortal.h"

namespace game {

void VisibleCheck2::Describe(engine::ComponentTypeBuilder<VisibleCheck2>& b) {
    ENGINE_FIELDS(b, pc);
}

void VisibleCheck2::Start() {
    if (!pc) pc = GetComponentInParent<TeleportPortal>();
    if (!pc) engine::Log::Warning("VisibleCheck2 ", gameObject->name, ": no portal above it");
}

void VisibleCheck2::OnBecameVisible() {
    // Looked up here as well, so a callback that comes before Start still reaches the portal.
    if (!pc) pc = GetComponentInParent<TeleportPortal>();
    if (auto* portal = pc.Get()) portal->isVisible = true;
}

void VisibleCheck2::OnBecameInvisible() {
    if (!pc) pc = GetComponentInParent<TeleportPortal>();
    if (auto* portal = pc.Get()) portal->isVisible = false;
}

} // namespace game
