/*
 * Stands a motionless hero on a spike trap and measures when the strike is heard and when it
 * kills. Load takes the name of the trap's prefab, so the same test covers traps with different
 * timing. Both moments are turned from frame counts into seconds and compared with the expected
 * strike time, which catches a strike that comes too early as well as one that comes too late.
 */
#include "game/hazards/SpikeTrap.h"

#include "../mechanisms/MechanismFixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "game/base/PrefInfo.h"
#include "game/player/PlayerController.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using game::PlayerController;
using game::SpikeTrap;

// A spike trap on the floor at the origin and a hero standing still on it (floating, its feet
// at the floor).
class SpikeTrapTest : public mechanisms_test::MechanismFixture {
protected:
    // The hero has his feet at the origin, the same point as the trap, and floats, so the level
    // needs no floor to hold him there.
    void Load(const std::string& prefab) {
        ASSERT_TRUE(LoadLevel(R"(
            {"prefab": "prefabs/hazards/)" +
                              prefab + R"(", "name": "Trap", "transform": {"position": [0, 0]}},
            )" + FloatingHero(1, "[0, 0]")));
        trap = FindComponent<SpikeTrap>("Level/map/Trap");
        hero = FindComponent<PlayerController>("Level/map/Hero 1");
        ASSERT_TRUE(trap && hero);
    }
    SpikeTrap* trap = nullptr;
    PlayerController* hero = nullptr;
};

TEST_F(SpikeTrapTest, TheSpikesStrikeOnTheirCycleWithTheirSoundAndKillAHeroStandingThere) {
    struct Case {
        const char* prefab;
        int soundOn;
        double strike;
    } cases[] = {
        {"SpikeTrap", 1, 2.0},
        {"SpikeTrap", 0, 2.0},
        {"SpikeTrapLate", 1, 3.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prefab) + (c.soundOn ? " sound on" : " sound off"));
        // The setting is written before the level loads, so the trap finds it in place even if it
        // reads it on starting up.
        game::PrefInfo::kSoundOn.Set(c.soundOn);
        Load(c.prefab);
        engine::AudioSource* sound = trap->GetComponent<engine::AudioSource>();
        ASSERT_TRUE(sound);
        // The spikes peek out before they strike; standing there is safe until then.
        double heard = -1, died = -1;
        // Five seconds cover the later strike at 3.5 s. The loop ends with the hero's death, and
        // the sound is looked at first in each frame, so a sound and a death in the same frame are
        // both recorded.
        for (int i = 1; i <= 5 * 60 && died < 0; ++i) {
            Frame();
            // Only the first frame with sound is kept; frame 120 gives 2.0 s. With sound off the
            // value stays at -1, which the silent case checks for.
            if (heard < 0 && sound->IsPlaying()) heard = i / 60.0;
            if (hero->isDead) died = i / 60.0;
        }
        if (c.soundOn)
            EXPECT_NEAR(heard, c.strike, 0.05);
        else
            EXPECT_LT(heard, 0) << "silent";
        ASSERT_TRUE(hero->isDead);
        // The margin is 6 frames, wider than the 3 allowed for the sound, so the death may follow
        // the strike by a few frames.
        EXPECT_NEAR(died, c.strike, 0.1);
        EXPECT_EQ(hero->anim->CurrentAnimationName(), "die");
    }
}

} // namespace
