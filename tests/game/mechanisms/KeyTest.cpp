/*
 * Checks that a key can be taken once and that the HUD's key slots follow the calls made on the
 * panel. The key is collected by a direct call, without a hero. The panel is built by hand with
 * two slots, then switched, reset and asked for slots it does not have.
 */
#include "game/mechanisms/Key.h"

#include "MechanismFixture.h"
#include "game/ui/KeyPanel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using game::KeyPanel;

class KeyTest : public mechanisms_test::MechanismFixture {};

TEST_F(KeyTest, AKeyIsCollectedOnceAndHides) {
    ASSERT_TRUE(LoadLevel(R"({"prefab": "prefabs/mechanisms/Key", "name": "Key 1",
                              "fields": {"Key": {"id": 1}}})"));
    Frame();
    auto* key = FindComponent<game::Key>("Level/map/Key 1");
    ASSERT_TRUE(key);
    EXPECT_EQ(key->gameObject->tag, "Key");
    EXPECT_FALSE(key->collected);
    key->OnCollected(nullptr);
    EXPECT_TRUE(key->collected);
    EXPECT_FALSE(key->gameObject->ActiveSelf());
    // Shown again by hand so that a second collection would be noticed: if it ran, it would hide
    // the key once more.
    key->gameObject->SetActive(true);
    key->OnCollected(nullptr); // a second collider of the same step
    EXPECT_TRUE(key->gameObject->ActiveSelf());
}

TEST_F(KeyTest, TheHudSlotsResetShowAndHideAndAMissingSlotIsLogged) {
    auto* hud = engine::GameObject::Create("KeyPanel");
    auto* panel = hud->AddComponent<KeyPanel>();
    EXPECT_EQ(KeyPanel::Instance.Get(), panel);
    for (int i = 0; i < 2; ++i)
        panel->keys.emplace_back(
            engine::GameObject::Create("Key" + std::to_string(i), hud->transform));
    // Both slots are lit and the panel is hidden first, so SetUp has something to undo in each.
    panel->SetKey(0);
    panel->SetKey(1);
    panel->SetActive(false);
    panel->SetUp();
    EXPECT_TRUE(hud->ActiveSelf());
    EXPECT_FALSE(panel->keys[0]->ActiveSelf());
    EXPECT_FALSE(panel->keys[1]->ActiveSelf());
    panel->SetKey(1);
    EXPECT_TRUE(panel->keys[1]->ActiveSelf());
    panel->SetKey(1, false);
    EXPECT_FALSE(panel->keys[1]->ActiveSelf());
    EXPECT_EQ(panel->GetTarget(1), panel->keys[1]->transform);
    engine::Log::BeginCapture();
    // Index 2 is just past the two slots and -1 lies before them; neither may reach into the list.
    EXPECT_EQ(panel->GetTarget(2), nullptr);
    panel->SetKey(-1);
    EXPECT_NE(engine::Log::EndCapture().find("no key slot"), std::string::npos);
    engine::Destroy(hud);
    // Destruction takes effect during the frame, after which Instance reads as empty.
    Frame();
    EXPECT_FALSE(KeyPanel::Instance);
}

} // namespace
