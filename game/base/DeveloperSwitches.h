#pragma once

namespace game {

// The boot director's developer switches that the layers below it read; all off in a shipping
// build. The boot director (game/flow's Controller) sets them while it is the instance.
struct DeveloperSwitches {
    // They count only in developer builds: a release build ignores what the content says.
#ifdef NDEBUG
    static constexpr bool allowed = false;
#else
    static constexpr bool allowed = true;
#endif
    // A rewarded ad rewards at once, with no ad shown.
    static inline bool freeRewardedAds = false;
    // Every level of the selection panels opens.
    static inline bool isTest = false;
};

} // namespace game
