/*
 * Makes the fairy trail its hero. Dress binds the hero and sets the look, and FixedUpdate then
 * eases the body towards a spot beside the hero; until Dress has been called there is no hero and
 * it stays put.
 */
#include "game/player/HeroFairy.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/player/PlayerController.h"

namespace game {

void HeroFairy::Describe(engine::ComponentTypeBuilder<HeroFairy>& b) {
    ENGINE_FIELDS(b, body, anim, left, right, changeTimer, speed);
    ENGINE_STATE(b, offset);
}

void HeroFairy::Awake() {
    if (!body) body = GetComponent<engine::Rigidbody2D>();
    if (!anim) anim = GetComponent<engine::SkeletonAnimation>();
}

void HeroFairy::FixedUpdate() {
    PlayerController* owner = hero.Get();
    engine::Rigidbody2D* fairy = body.Get();
    if (!owner || !fairy) return;
    changeTimer -= engine::Time::FixedDeltaTime();
    if (changeTimer <= 0) {
        changeTimer = engine::Random::Range(2.0f, 4.0f);
        speed = engine::Random::Range(0.05f, 0.1f);
        // The random shift is at most a sixth of a unit, so the fairy stays near its spot.
        offset = engine::Random::InsideUnitCircle() / 6.0f;
    }
    engine::Vector2 side = owner->transform->LocalScale().x > 0 ? left : right;
    engine::Vector2 target = owner->GetPos() + offset + side;
    engine::Vector2 from = fairy->Position();
    // Covers a share of what is left: at 0.1 and one unit away it moves 0.1, then 0.09, slowing as
    // it nears.
    fairy->SetPosition(from + (target - from) * speed);
}

void HeroFairy::Dress(PlayerController& owner, bool shown, const std::string& skin,
                      const char* animation) {
    hero = &owner;
    if (gameObject->ActiveSelf() != shown) gameObject->SetActive(shown);
    if (shown)
        if (engine::SkeletonAnimation* skeleton = anim.Get()) {
            skeleton->SetSkin(skin);
            skeleton->SetAnimation(animation, true);
        }
    // Checked on each call, since the hero may have changed parent since the last one.
    engine::Transform* parent = owner.transform->Parent();
    if (transform->Parent() != parent) transform->SetParent(parent, true);
}

} // namespace game
