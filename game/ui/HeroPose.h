#pragma once

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonGraphic.h"

#include <string>

namespace game {

// The panels' heroes ask for poses the hero skeleton may not have: `fallback` plays instead,
// so a panel never stands on the skeleton's first frame.
inline const std::string& HeroPose(const engine::SkeletonGraphic& hero, const std::string& wanted,
                                   const std::string& fallback) {
    const auto& data = hero.SkeletonDataAsset();
    return data && data->FindAnimation(wanted) ? wanted : fallback;
}

inline void PlayHeroPose(engine::SkeletonGraphic& hero, const std::string& wanted,
                         const std::string& fallback, bool loop) {
    hero.SetAnimation(HeroPose(hero, wanted, fallback), loop);
}

inline void QueueHeroPose(engine::SkeletonGraphic& hero, const std::string& wanted,
                          const std::string& fallback, bool loop) {
    hero.AddAnimation(HeroPose(hero, wanted, fallback), loop);
}

} // namespace game
