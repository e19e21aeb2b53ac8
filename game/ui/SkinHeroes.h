#pragma once

#include <string>

namespace engine {
class SkeletonGraphic;
}

namespace game {

// The pair of heroes that panels show a skin on, and the screens that show the worn one.
struct SkinHeroes {
    // Hero 1 wears skin + "_1", hero 2 skin + "_2" (the starting skin's look when the skeleton
    // lacks them); both play `animation`. Either may be missing.
    static void Dress(engine::SkeletonGraphic* one, engine::SkeletonGraphic* two, int skin,
                      const std::string& animation, bool loop);
    // After the worn skin changed: the home screen's heroes and the win panel's, where shown.
    static void RefreshScreens();
};

} // namespace game
