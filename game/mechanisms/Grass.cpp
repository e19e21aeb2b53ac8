/*
 * Makes a tuft of grass sway once when it appears and again whenever a hero brushes through it,
 * then with a quiet rustle picked at random.
 */
#include "game/mechanisms/Grass.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "game/fx/SoundManager.h"

namespace game {

void Grass::Describe(engine::ComponentTypeBuilder<Grass>& b) {
    ENGINE_FIELDS(b, anim, sfx);
    ENGINE_STATE(b, index);
}

void Grass::Start() {
    if (!anim) anim = GetComponentInChildren<engine::SkeletonAnimation>(true);
    index = engine::Random::Range(1, 2);
    Sway();
    // Half the tufts lean the other way, so a row of them does not look stamped.
    if (engine::Random::Value() > 0.5f) {
        engine::Vector3 s = transform->LocalScale();
        // Negating x mirrors the tuft and keeps its size.
        transform->SetLocalScale({-s.x, s.y, s.z});
    }
}

void Grass::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject->CompareTag("Hero")) return;
    Sway();
    // An empty list must stop here: the pick below would have -1 as its upper bound and nothing to
    // index.
    if (sfx.empty()) return;
    if (auto* sound = SoundManager::Instance.Get())
        sound->PlaySFX(sfx[size_t(engine::Random::Range(0, int(sfx.size()) - 1))], 0.35f, 0);
}

void Grass::Sway() {
    if (auto* a = anim.Get()) a->SetAnimation(AnimationName(), false);
}

} // namespace game
