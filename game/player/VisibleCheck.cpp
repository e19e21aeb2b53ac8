/*
 * Forwards a renderer's visibility callbacks to the hero above it in the hierarchy, or to the
 * bound hero when there is one.
 */
#include "game/player/VisibleCheck.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/player/PlayerController.h"

namespace game {

void VisibleCheck::Describe(engine::ComponentTypeBuilder<VisibleCheck>& b) {
    ENGINE_FIELDS(b, player);
}

void VisibleCheck::Start() {
    if (!player) player = GetComponentInParent<PlayerController>();
    if (!player) engine::Log::Warning("VisibleCheck ", gameObject->name, ": no hero above it");
}

// Repeats the lookup from Start, so a callback that comes earlier can still reach the hero; with
// none found it does nothing.
void VisibleCheck::OnBecameVisible() {
    if (!player) player = GetComponentInParent<PlayerController>();
    if (auto* hero = player.Get()) hero->OnBecameVisible();
}

void VisibleCheck::OnBecameInvisible() {
    if (!player) player = GetComponentInParent<PlayerController>();
    if (auto* hero = player.Get()) hero->OnBecameInvisible();
}

} // namespace game
