/*
 * Breaks a wall when a single contact hits it hard enough. The collision handler picks the
 * strongest contact and passes it to Hit, which decides, plays the effects and deactivates the
 * object.
 */
#include "game/mechanisms/BreakableWall.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/SpriteShapeRenderer.h"
#include "game/base/LevelInPlay.h"
#include "game/fx/EffectManager.h"
#include "game/fx/SoundManager.h"
#include "game/mechanisms/Ground.h"

#include <algorithm>

namespace game {

void BreakableWall::Describe(engine::ComponentTypeBuilder<BreakableWall>& b) {
    ENGINE_FIELDS(b, durable, breakSFX, ctr, fillTextures);
}

void BreakableWall::Start() {
    if (!ctr) ctr = GetComponentInChildren<engine::SpriteShapeRenderer>(true);
    Ground::ApplyLook(fillTextures, ctr.Get(), gameObject->name);
}

void BreakableWall::OnCollisionEnter2D(const engine::Collision2D& collision) {
    int count = collision.GetContacts(contactPoints, kContacts);
    float largest = 0;
    // Contacts are compared, not added up: two of 4 count as 4 and leave a wall of 6.4 standing.
    for (int i = 0; i < count; ++i)
        largest = std::max(largest, contactPoints[i].normalImpulse);
    Hit(largest);
}

bool BreakableWall::Hit(float impulse) {
    // An impulse equal to `durable` does not break it, and an inactive wall can't break twice.
    if (!(impulse > durable) || !gameObject->ActiveSelf()) return false;
    if (auto* sound = SoundManager::Instance.Get()) sound->PlaySFX(breakSFX, 1, 0);
    if (auto* effects = EffectManager::Instance.Get())
        effects->Play(EffectManager::Break, transform->Position());
    gameObject->SetActive(false);
    return true;
}

} // namespace game
