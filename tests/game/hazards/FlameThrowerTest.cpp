/*
 * Follows the flame thrower through its timed cycle, checking that the burning state, the
 * emission, the collision messages, the animation and the three sounds change together, and then
 * that a hero in the path dies only during a burn. Each test calls Load first, since it fills the
 * pointers that the helpers read.
 */
#include "game/hazards/FlameThrower.h"

#include "../mechanisms/MechanismFixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/base/PrefInfo.h"
#include "game/player/PlayerController.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using game::FlameThrower;
using game::PlayerController;

// A flame thrower at the origin blowing right, and two floating heroes: hero 0 in the flame's
// path at (1.4, 0), hero 1 out of it at (-5, 0).
class FlameThrowerTest : public mechanisms_test::MechanismFixture {
protected:
    void Load() {
        ASSERT_TRUE(LoadLevel(R"(
            {"prefab": "prefabs/hazards/FlameThrower", "name": "Flames", "transform": {"position": [0, 0]}},
            )" + FloatingHero(0, "[1.4, -0.6]") +
                              R"(,
            )" + FloatingHero(1, "[-5, -0.6]")));
        flames = FindComponent<FlameThrower>("Level/map/Flames");
        inPath = FindComponent<PlayerController>("Level/map/Hero 0");
        away = FindComponent<PlayerController>("Level/map/Hero 1");
        ASSERT_TRUE(flames && inPath && away);
    }
    std::string Playing() const { return flames->anim->CurrentAnimationName(); }
    engine::ParticleSystem& Flame() const { return *flames->flamePS.Get(); }
    bool Sounding(const engine::Ref<engine::AudioSource>& source) const {
        return source.Get()->IsPlaying();
    }
    // Runs frames until done() holds or the time is used up, at 60 frames a second: 0.2 s gives at
    // most 12 frames. The last call to done() also counts a condition met in the final frame.
    template <typename F> bool Until(F done, double seconds) {
        for (int i = 0; i < int(seconds * 60) && !done(); ++i)
            Frame();
        return done();
    }

    FlameThrower* flames = nullptr;
    PlayerController* inPath = nullptr;
    PlayerController* away = nullptr;
};

TEST_F(FlameThrowerTest, ItRestsTwoSecondsThenBurnsTwoWithItsSoundsAndAnimationsAndRepeats) {
    for (int soundOn : {1, 0}) {
        SCOPED_TRACE(soundOn ? "sound on" : "sound off");
        game::PrefInfo::kSoundOn.Set(soundOn);
        Load();
        // Hero 0 is taken out of the flame's path so that he lives through both cycles. Transform
        // and body are both moved, so they agree on where he is.
        inPath->transform->SetPosition({-5, 3, 0});
        inPath->GetComponent<engine::Rigidbody2D>()->SetPosition({-5, 3});
        for (int cycle = 0; cycle < 2; ++cycle) {
            SCOPED_TRACE(cycle);
            // The rest counts from the close, 0.4 s ago on the second turn.
            Seconds(cycle == 0 ? 1.9 : 1.45);
            EXPECT_FALSE(flames->IsBurning());
            EXPECT_FALSE(Flame().IsEmitting());
            EXPECT_FALSE(Flame().sendCollisionMessages);
            EXPECT_EQ(Playing(), "idle");
            // The start is awaited within a margin instead of at an exact frame: 1.9 s of rest
            // have passed, and the flame must come by 2.1 s.
            ASSERT_TRUE(Until([&] { return Flame().IsEmitting(); }, 0.2));
            EXPECT_TRUE(Flame().sendCollisionMessages);
            EXPECT_EQ(Playing(), "fire");
            EXPECT_EQ(Sounding(flames->audioSource1), soundOn == 1);
            Seconds(0.4);
            EXPECT_EQ(Sounding(flames->audioSource2), soundOn == 1);
            EXPECT_EQ(Playing(), "fire2");
            // With the 0.4 s above this makes 1.85 s of burning, just short of the two seconds;
            // the close must follow within 0.2 s.
            Seconds(1.45);
            EXPECT_TRUE(flames->IsBurning());
            ASSERT_TRUE(Until([&] { return !flames->IsBurning(); }, 0.2));
            EXPECT_FALSE(Flame().IsEmitting());
            EXPECT_FALSE(Flame().sendCollisionMessages);
            EXPECT_EQ(Playing(), "fire_close");
            EXPECT_EQ(Sounding(flames->audioSource3), soundOn == 1);
            EXPECT_FALSE(Sounding(flames->audioSource2)) << "the roar ends with the flame";
            Seconds(0.4);
            EXPECT_EQ(Playing(), "idle");
        }
    }
}

TEST_F(FlameThrowerTest, TheFlameBurnsAHeroInItsPathOnlyWhileItBurns) {
    Load();
    Seconds(1.9);
    EXPECT_FALSE(inPath->isDead) << "resting";
    // He stood in the path for the whole rest unharmed. The flame starts at about 2 s, which
    // leaves it roughly half a second to reach him.
    ASSERT_TRUE(Until([&] { return inPath->isDead; }, 0.6));
    EXPECT_EQ(inPath->anim->CurrentAnimationName(), "die_burn");
    // Flames still in the air as it closes are harmless.
    ASSERT_TRUE(Until([&] { return !flames->IsBurning(); }, 2));
    // Without particles left in the air, the second hero's survival would prove nothing.
    ASSERT_GT(Flame().ParticleCount(), 0);
    away->GetComponent<engine::Rigidbody2D>()->SetPosition({1.4f, -0.6f});
    // Shorter than the two second rest, so the next burn cannot begin while he stands there.
    Seconds(0.8);
    EXPECT_FALSE(away->isDead);
}

} // namespace
