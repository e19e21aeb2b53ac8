/*
 * Puts a skin on one or two skeletons by composing its name from the skin's number and the hero's,
 * and passes a change of the worn skin on to the home and win screens that are up.
 */
#include "game/ui/SkinHeroes.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "game/ui/Home.h"
#include "game/ui/ResultPanel.h"

namespace game {

void SkinHeroes::Dress(engine::SkeletonGraphic* one, engine::SkeletonGraphic* two, int skin,
                       const std::string& animation, bool loop) {
    engine::SkeletonGraphic* heroes[2] = {one, two};
    for (int hero = 0; hero < 2; ++hero) {
        engine::SkeletonGraphic* anim = heroes[hero];
        if (!anim) continue;
        std::string part(1, '_');
        part += std::to_string(hero + 1);
        // Skin 7 on the second hero asks for "7_2" and, if that fails, takes "0_2".
        if (!anim->SetSkin(std::to_string(skin) + part)) anim->SetSkin("0" + part);
        // The fallback loops whatever `loop` says.
        if (!anim->SetAnimation(animation, loop)) anim->SetAnimation("idle1", true);
    }
}

void SkinHeroes::RefreshScreens() {
    if (Home* home = Home::Instance.Get(); home && home->gameObject->ActiveInHierarchy())
        home->SetSkin();
    if (ResultPanel* result = ResultPanel::Instance.Get(); result && result->IsShown())
        result->UpdateHero();
}

} // namespace game
