/*
 * Loads one level with six mechanism prefabs and checks that each sound field listed for them
 * holds a clip with audible samples. The components are found by their path under the layout,
 * their clips are gathered into one labelled list, and a single loop checks that list, so a
 * failure names the field at fault.
 */
#include "MechanismFixture.h"
#include "engine/audio/AudioClip.h"
#include "game/mechanisms/CardDoor.h"
#include "game/mechanisms/Door.h"
#include "game/mechanisms/Key.h"
#include "game/mechanisms/Lever.h"
#include "game/mechanisms/LeverButton.h"
#include "game/mechanisms/Prison.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

class MechanismSoundsTest : public mechanisms_test::MechanismFixture {};

// A misspelt clip is silence in the game: every sound the prefabs name must exist and be heard.
TEST_F(MechanismSoundsTest, EverySoundThePrefabsNameIsAnAudibleClip) {
    ASSERT_TRUE(LoadLevel(R"(
        {"prefab": "prefabs/mechanisms/Key"}, {"prefab": "prefabs/mechanisms/Door"},
        {"prefab": "prefabs/mechanisms/Prison"}, {"prefab": "prefabs/mechanisms/Lever"},
        {"prefab": "prefabs/mechanisms/LeverButton"}, {"prefab": "prefabs/mechanisms/CardDoor"})"));
    auto* key = FindComponent<game::Key>("Level/map/Key");
    auto* door = FindComponent<game::Door>("Level/map/Door");
    auto* prison = FindComponent<game::Prison>("Level/map/Prison");
    auto* lever = FindComponent<game::Lever>("Level/map/Lever");
    auto* reader = FindComponent<game::LeverButton>("Level/map/LeverButton");
    auto* card = FindComponent<game::CardDoor>("Level/map/CardDoor");
    // Building the list below dereferences all six pointers, so a prefab that failed to load has
    // to stop the test here.
    ASSERT_TRUE(key && door && prison && lever && reader && card);
    const std::vector<std::pair<const char*, engine::AudioClipPtr>> clips = {
        {"Key.sfx", key->sfx},
        {"Door.doorOpenSFX", door->doorOpenSFX},
        {"Door.doorCloseSFX", door->doorCloseSFX},
        {"Prison.openSFX", prison->openSFX},
        {"Prison.joySFX", prison->joySFX},
        {"Prison.keySFX", prison->keySFX},
        {"Prison.flySFX", prison->flySFX},
        {"Prison.unlockSFX", prison->unlockSFX},
        {"Lever.onSFX", lever->onSFX},
        {"Lever.offSFX", lever->offSFX},
        {"LeverButton.pressSFX", reader->pressSFX},
        {"CardDoor.collectionClip", card->collectionClip},
    };
    for (const auto& [field, clip] : clips) {
        // A missing clip ends the test because the next line reads it; a clip that is merely too
        // quiet is reported and the loop goes on.
        ASSERT_TRUE(clip) << field;
        EXPECT_GT(clip->Peak(), 0.01f) << field;
    }
}

} // namespace
