/*
 * Loads one of each transport prefab and checks that the clips on their components exist and are
 * not silent. Both checks are needed, because a clip that resolves could still hold nothing
 * audible.
 */
#include "MechanismFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/mechanisms/MoveablePlatform.h"
#include "game/mechanisms/TeleportPortal.h"
#include "game/mechanisms/Zipline.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

class TransportSoundsTest : public mechanisms_test::MechanismFixture {};

// A misspelt clip is silence in the game: every sound the transport prefabs name is heard.
TEST_F(TransportSoundsTest, EverySoundThePrefabsNameIsAnAudibleClip) {
    ASSERT_TRUE(LoadLevel(R"(
        {"prefab": "prefabs/mechanisms/MoveablePlatform"}, {"prefab": "prefabs/mechanisms/Zipline"},
        {"prefab": "prefabs/mechanisms/TeleportPortal"})"));
    auto* platform = FindComponent<game::MoveablePlatform>("Level/map/MoveablePlatform");
    auto* zip = FindComponent<game::Zipline>("Level/map/Zipline");
    auto* portal = FindComponent<game::TeleportPortal>("Level/map/TeleportPortal");
    // The hum is the clip of an AudioSource on the portal's own object, separate from the portal's
    // `sfx` field.
    auto* hum = FindComponent<engine::AudioSource>("Level/map/TeleportPortal");
    ASSERT_TRUE(platform && zip && portal && hum);
    // Each clip is paired with its field name, so a failure says which sound is at fault.
    const std::vector<std::pair<const char*, engine::AudioClipPtr>> clips = {
        {"MoveablePlatform.moveSFX", platform->moveSFX},
        {"MoveablePlatform.arriveSFX", platform->arriveSFX},
        {"Zipline.railFX", zip->railFX},
        {"TeleportPortal.sfx", portal->sfx},
        {"TeleportPortal hum", hum->clip},
    };
    for (const auto& [field, clip] : clips) {
        // A null clip ends the test here, before Peak would dereference it.
        ASSERT_TRUE(clip) << field;
        EXPECT_GT(clip->Peak(), 0.01f) << field;
    }
}

} // namespace
