/*
 * Checks that link colours and hero looks can be told apart, that prefabs take the look of the
 * link set on them, and that the demo scene loads without errors and runs without allocating. The
 * look functions are tested first, on their own. The prefab test then compares sprites in a loaded
 * level with what those functions return, and the last two tests run the whole demo scene.
 */
#include "game/mechanisms/ColorMark.h"

#include "MechanismFixture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/base/ColorType.h"
#include "game/mechanisms/Door.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

namespace {

using game::ColorMark;
using game::ColorType;

std::tuple<int, int, int> Rgb(engine::Color c) {
    // Rounds each channel from 0..1 to the nearest whole step of 255, so tiny float differences do
    // not count: 0.5 gives 127.5, plus 0.5 is 128. Adding 0.5 before the cut rounds correctly only
    // for channels that are not negative.
    return {int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f)};
}

class ColorMarkTest : public mechanisms_test::MechanismFixture {};

TEST_F(ColorMarkTest, EveryColourHasItsOwnColourAndItsOwnDrawnSymbol) {
    // Sets drop repeats, so a size equal to the number of colour types proves that no two share a
    // colour or a symbol.
    std::set<std::tuple<int, int, int>> colours;
    std::set<std::string> symbols;
    for (int i = 0; i < game::kColorTypeCount; ++i) {
        auto look = game::LookOf(static_cast<ColorType>(i));
        colours.insert(Rgb(look.color));
        symbols.insert(look.symbolName);
        EXPECT_TRUE(engine::Sprite::Load(ColorMark::SymbolPath(look.symbolName)))
            << look.symbolName;
    }
    EXPECT_EQ(colours.size(), size_t(game::kColorTypeCount));
    EXPECT_EQ(symbols.size(), size_t(game::kColorTypeCount));
    // The value -1 is the look that black water takes, as the "Black" case in the next test shows.
    for (int hero : {-1, 0, 1})
        EXPECT_TRUE(
            engine::Sprite::Load(ColorMark::SymbolPath(ColorMark::HeroLook(hero).symbolName)))
            << hero;
    EXPECT_NE(Rgb(ColorMark::HeroLook(0).color), Rgb(ColorMark::HeroLook(1).color));
}

TEST_F(ColorMarkTest, APrefabTakesTheLookOfTheLinkADesignerSetOnIt) {
    // The lever gives its type as the number 5 and is expected to be Cyan, while the reader gives
    // a name: the field accepts both.
    ASSERT_TRUE(LoadLevel(R"(
        {"prefab": "prefabs/mechanisms/LeverButton", "name": "Reader", "fields": {"LeverButton": {"type": "Green"}}},
        {"prefab": "prefabs/mechanisms/Lever", "name": "Lever", "fields": {"Lever": {"type": 5}}},
        {"prefab": "prefabs/mechanisms/Key", "name": "Key", "fields": {"Key": {"id": 1}}},
        {"prefab": "prefabs/mechanisms/Door", "name": "Door", "fields": {"Door": {"id": 0}}},
        {"prefab": "prefabs/hazards/WaterBlack", "name": "Black"})"));
    Frame();
    struct Case {
        const char* tinted;
        const char* symbol;
        ColorMark::Look look;
    } cases[] = {
        {"Reader/Pad", "Reader/CardHint/Symbol", {game::LookOf(ColorType::Green).color, "diamond"}},
        {"Lever/Plate", "Lever/Plate/Symbol", {game::LookOf(ColorType::Cyan).color, "cross"}},
        {"Key/Bow", "Key/Bow/Symbol", ColorMark::HeroLook(1)},
        {"Door/Sign", "Door/Sign/Symbol", ColorMark::HeroLook(0)},
        {"Black", "Black/Mark/Symbol", ColorMark::HeroLook(-1)},
    };
    for (const Case& c : cases) {
        auto* tinted = FindComponent<engine::SpriteRenderer>(std::string("Level/map/") + c.tinted);
        auto* symbol = FindComponent<engine::SpriteRenderer>(std::string("Level/map/") + c.symbol);
        ASSERT_TRUE(tinted && symbol) << c.tinted;
        EXPECT_EQ(Rgb(tinted->color), Rgb(c.look.color)) << c.tinted;
        EXPECT_EQ(symbol->sprite, engine::Sprite::Load(ColorMark::SymbolPath(c.look.symbolName)))
            << c.symbol;
    }
}

TEST_F(ColorMarkTest, TheDemoSceneOfEveryMechanismLoadsWithoutAContentError) {
    engine::Log::BeginCapture();
    ASSERT_TRUE(LoadSceneFile("scenes/MechanismDemo.json"));
    Frames(3);
    std::string log = engine::Log::EndCapture();
    EXPECT_EQ(log.find("error"), std::string::npos) << log;
    EXPECT_EQ(log.find("ColorMark"), std::string::npos) << log;
}

TEST_F(ColorMarkTest, EveryMechanismAtWorkAllocatesNothingPerFrame) {
    ASSERT_TRUE(LoadSceneFile("scenes/MechanismDemo.json"));
    // Lets start-up work finish first, so that only the steady running of the scene is counted.
    Frames(3);
    auto* door = FindComponent<game::Door>("Level/map/Door 0");
    ASSERT_TRUE(door);
    door->OnActivated(door->gameObject);
    Frames(2);
    testing_support::StartCountingAllocations();
    Frames(60); // the leaf still rising, the screen's fan turning, the prisoners breathing
    // Counting stops before the next expectation, so nothing gtest does is counted.
    long allocations = testing_support::StopCountingAllocations();
    EXPECT_EQ(allocations, 0);
    // The leaf is still below its open height, which proves the door was moving during all the
    // counted frames.
    EXPECT_LT(door->doorTransform->LocalPosition().y, game::Door::kOpenY);
}

} // namespace
