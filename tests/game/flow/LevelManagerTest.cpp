#include "game/flow/LevelManager.h"
#include "CoreFixture.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "game/flow/TapLevelMap.h"
#include "game/level/LevelMap.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using game::GameMode;
using game::LevelManager;
using game::LevelMap;
namespace fs = std::filesystem;

TEST(LevelPathTest, ModeNameLevelNumberAndTheVariantOfLevelsTwoToSix) {
    struct Case {
        int level;
        GameMode mode;
        int abTest;
        const char* path;
    } cases[] = {
        {12, GameMode::Block, 0, "levels/Block/Level 12"},
        {3, GameMode::Block, 0, "levels/Block/Level 3"},
        {4, GameMode::Dungeon, 1, "levels/Dungeon/Level 4_new"},
        {1, GameMode::Block, 1, "levels/Block/Level 1"},
        {2, GameMode::Block, 1, "levels/Block/Level 2_new"},
        {6, GameMode::IQ, 1, "levels/IQ/Level 6_new"},
        {7, GameMode::Block, 1, "levels/Block/Level 7"},
        {3, GameMode::Tower, 2, "levels/Tower/Level 3"}, // only the value 1 picks the variant
    };
    engine::Prefs::SetStore(nullptr);
    for (const Case& c : cases) {
        engine::Prefs::SetInt("LevelABTest", c.abTest);
        EXPECT_EQ(LevelManager::GetLevelPath(c.level, c.mode), c.path)
            << c.level << " " << game::GameModeName(c.mode) << " ab " << c.abTest;
    }
    engine::Prefs::SetStore(nullptr);
}

// Levels written into a scratch content root, so the test can add and remove files.
class LevelManagerTest : public game_core_test::CoreFixture {
protected:
    testing_support::ScratchDir scratch{"levels"};
    fs::path root{scratch.path};

    void SetUp() override {
        CoreFixture::SetUp();
        fs::create_directories(root / "levels/Block");
        engine::Resources::SetRoot(root.string());
    }

    // A level asset: the map on the root, the layout template as its first child.
    void WriteLevel(const std::string& name) {
        std::ofstream(root / "levels/Block" / (name + ".json"))
            << R"({"name": ")" << name << R"(", "components": [{"type": "TapLevelMap"}],
                  "children": [{"name": "Layout", "children": [{"name": "Door"}]}]})";
    }

    // The working copies alive under the loaded map (the template is child 0).
    std::vector<std::string> Copies() const {
        std::vector<std::string> names;
        LevelMap* map = manager->selectedLevelMap.Get();
        if (!map) return names;
        for (int i = 1; i < map->transform->ChildCount(); ++i)
            if (!map->transform->GetChild(i)->gameObject->IsDestroying())
                names.push_back(map->transform->GetChild(i)->gameObject->name);
        return names;
    }
};

TEST_F(LevelManagerTest, TheSameLevelAgainReclonesFromTheTemplateKeptInMemory) {
    WriteLevel("Level 3");
    ASSERT_TRUE(manager->SetUp(3, GameMode::Block));
    LevelMap* first = manager->selectedLevelMap.Get();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->transform->Parent(), manager->transform);
    EXPECT_EQ(first->tempMap->name, "Layout");
    EXPECT_FALSE(first->tempMap->ActiveSelf());
    Frame();
    EXPECT_EQ(Copies(), (std::vector<std::string>{"map0"}));

    // The file is gone from disk: a retry must not need it.
    fs::remove(root / "levels/Block/Level 3.json");
    ASSERT_TRUE(manager->SetUp(3, GameMode::Block));
    EXPECT_EQ(manager->selectedLevelMap.Get(), first);
    Frame();
    EXPECT_EQ(Copies(), (std::vector<std::string>{"map1"}));
    EXPECT_TRUE(InLevel("map1/Door"));
}

TEST_F(LevelManagerTest, AfterClearTheLevelLoadsAfreshAndTheFileIsReadOnce) {
    WriteLevel("Level 3");
    ASSERT_TRUE(manager->SetUp(3, GameMode::Block));
    manager->SetUp(3, GameMode::Block);
    engine::Ref<LevelMap> old = manager->selectedLevelMap;

    manager->Clear();
    EXPECT_FALSE(manager->selectedLevelMap);
    EXPECT_EQ(manager->currentLevel, 9999);
    EXPECT_EQ(manager->currentMode, 0);
    Frame();
    EXPECT_FALSE(old);

    // Loaded again from the asset store's copy: the file on disk is not read again.
    fs::remove(root / "levels/Block/Level 3.json");
    ASSERT_TRUE(manager->SetUp(3, GameMode::Block));
    Frame();
    EXPECT_EQ(Copies(), (std::vector<std::string>{"map0"}));
}

TEST_F(LevelManagerTest, ADifferentLevelReplacesTheLoadedOne) {
    WriteLevel("Level 3");
    WriteLevel("Level 4");
    ASSERT_TRUE(manager->SetUp(3, GameMode::Block));
    engine::Ref<LevelMap> three = manager->selectedLevelMap;
    ASSERT_TRUE(manager->SetUp(4, GameMode::Block));
    Frame();
    EXPECT_FALSE(three);
    ASSERT_TRUE(manager->selectedLevelMap);
    EXPECT_EQ(manager->selectedLevelMap->gameObject->name, "Level 4");
    EXPECT_EQ(manager->currentLevel, 4);
    EXPECT_EQ(manager->currentMode, 0);
    EXPECT_EQ(manager->transform->ChildCount(), 1);
}

TEST_F(LevelManagerTest, AVariantFallsBackToThePlainLevelWhenItsFileIsMissing) {
    engine::Prefs::SetInt("LevelABTest", 1);
    WriteLevel("Level 2_new");
    WriteLevel("Level 2");
    WriteLevel("Level 7");
    ASSERT_TRUE(manager->SetUp(2, GameMode::Block));
    EXPECT_EQ(manager->selectedLevelMap->gameObject->name, "Level 2_new");
    ASSERT_TRUE(manager->SetUp(7, GameMode::Block));
    EXPECT_EQ(manager->selectedLevelMap->gameObject->name, "Level 7");
}

// The variant group plays the first ladder as level 3 and the lever as level 5: the Block
// files of levels 3 and 6, and of 4 and 5, trade places; the number played stays the level's.
TEST_F(LevelManagerTest, TheVariantGroupPlaysTheLadderBeforeTheLever) {
    for (int n = 1; n <= 7; ++n)
        WriteLevel("Level " + std::to_string(n));
    struct Case {
        int abTest, level;
        const char* file;
    } cases[] = {
        {1, 3, "Level 6"}, {1, 6, "Level 3"}, {1, 4, "Level 5"}, {1, 5, "Level 4"},
        {1, 2, "Level 2"}, {1, 7, "Level 7"}, {0, 3, "Level 3"}, {0, 6, "Level 6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ab " << c.abTest << " level " << c.level);
        engine::Prefs::SetInt("LevelABTest", c.abTest);
        manager->Clear();
        ASSERT_TRUE(manager->SetUp(c.level, GameMode::Block));
        EXPECT_EQ(manager->selectedLevelMap->gameObject->name, c.file);
        EXPECT_EQ(manager->currentLevel, c.level);
    }
    // Other modes keep their order; a traded file that is missing plays the level's own.
    EXPECT_EQ(LevelManager::LevelFileNumber(3, GameMode::Dungeon), 3);
    fs::remove(root / "levels/Block/Level 5.json");
    manager->Clear();
    ASSERT_TRUE(manager->SetUp(4, GameMode::Block));
    EXPECT_EQ(manager->selectedLevelMap->gameObject->name, "Level 4");
}

TEST_F(LevelManagerTest, AMissingLevelLeavesTheManagerCleared) {
    WriteLevel("Level 3");
    ASSERT_TRUE(manager->SetUp(3, GameMode::Block));
    engine::Ref<LevelMap> three = manager->selectedLevelMap;
    EXPECT_FALSE(manager->SetUp(9, GameMode::Block));
    EXPECT_FALSE(manager->SetUp(0, GameMode::Block));
    Frame();
    EXPECT_FALSE(three);
    EXPECT_FALSE(manager->selectedLevelMap);
    EXPECT_EQ(manager->transform->ChildCount(), 0);

    // An asset without a level map on its root is not a level either.
    std::ofstream(root / "levels/Block/Level 5.json") << R"({"name": "Level 5"})";
    EXPECT_FALSE(manager->SetUp(5, GameMode::Block));
    Frame();
    EXPECT_FALSE(manager->selectedLevelMap);
    EXPECT_EQ(manager->transform->ChildCount(), 0);
    // Cleared means cleared: the "9999 of Block" left behind never counts as loaded.
    WriteLevel("Level 3");
    EXPECT_FALSE(manager->SetUp(9999, GameMode::Block));
}

TEST_F(LevelManagerTest, LevelCountsByModeAndNoneForAModeWithoutAnEntry) {
    EXPECT_EQ(manager->GetTotalLevel(), 275);
    EXPECT_EQ(manager->GetTotalLevel(1), 70);
    EXPECT_EQ(manager->GetTotalLevel(4), 60);
    EXPECT_EQ(manager->GetTotalLevel(static_cast<int>(GameMode::IQ)), 0);
    EXPECT_EQ(manager->GetTotalLevel(-1), 0);
    manager->totalLevels = {0, 0, 0, 0, 0, 0, 3};
    EXPECT_EQ(manager->GetTotalLevel(static_cast<int>(GameMode::IQ)), 3);
}

} // namespace
