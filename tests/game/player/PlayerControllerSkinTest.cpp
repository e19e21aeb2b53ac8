/*
 * Dresses heroes through the stored skin preference and checks what the controller derives from
 * it: skin name, run and jump clips, and the fairy. Two tests re-dress heroes already standing in
 * a level, and one sets the preference before the level loads. The plain tests at the end need no
 * level. They open the skeleton files and check that the names asked for as strings exist there,
 * and that the skins come in red and blue pairs.
 */
#include "HeroFixture.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/detail/SkeletonLibrary.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/base/PrefInfo.h"
#include "game/player/HeroAnimations.h"
#include "game/player/HeroFairy.h"
#include "game/player/PlayerController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using game::PlayerController;
using game::PrefInfo;
using hero_test::HeroAt;
namespace anims = game::HeroAnimations;

namespace {

// Ids without the hero's suffix: 100 stands for the skins "100_1" and "100_2". The existence check
// below looks only for the ids listed here, while the colour test walks the skins found in the
// file itself.
constexpr int kSkinPairs[] = {0, 2, 7, 12, 100, 101, 102, 104};

class PlayerControllerSkinTest : public hero_test::HeroFixture {
protected:
    // The preference is written first because UpdateSkin takes no argument. Both heroes must be in
    // the level, since each is called by name.
    void Wear(int skin) {
        PrefInfo::kSkin.Set(skin);
        for (const char* name : {"Hero0", "Hero1"})
            Hero(name)->UpdateSkin();
        Frame();
    }
    // Asks for the state in the hierarchy, so a fairy hidden through a parent counts as hidden
    // too. It reads through the fairy even for skins that show none, so the hero must own one,
    // merely hidden.
    static bool FairyShown(PlayerController* hero) {
        return hero->fairy->anim->gameObject->ActiveInHierarchy();
    }
};

// One level serves all the rows, so each row also tests the change from the row before it, and
// their order matters: 102's own jump clip, for example, has to give way to the plain one at 104.
TEST_F(PlayerControllerSkinTest, EachSkinDressesBothHeroesAndItsFairy) {
    Load({HeroAt("Hero0", 0, -1), HeroAt("Hero1", 1, 1)});
    struct Case {
        int skin;
        const char* run;
        const char* jump;
        const char* fairy1; // "" for no fairy
        const char* fairy2;
        const char* fairyAnim;
    };
    const Case cases[] = {
        {0, "run", "jump", "", "", ""},           {2, "run2", "jump", "", "", ""},
        {100, "100_run", "jump", "1", "2", "a"},  {101, "run", "jump", "101_1", "101_2", "harry"},
        {102, "102_run", "102_jump", "", "", ""}, {104, "run", "jump", "104_1", "104_2", "harry"},
        {7, "run", "jump", "", "", ""}, // after 104: a plain skin takes everything back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skin);
        Wear(c.skin);
        PlayerController* heroes[] = {Hero("Hero0"), Hero("Hero1")};
        const char* fairySkins[] = {c.fairy1, c.fairy2};
        for (int i = 0; i < 2; ++i) {
            PlayerController* hero = heroes[i];
            EXPECT_EQ(hero->skinID, c.skin);
            // Heroes count from 0 but their skins from 1: skin 100 on Hero1 must read "100_2".
            EXPECT_EQ(hero->anim->SkinName(), std::to_string(c.skin) + "_" + std::to_string(i + 1));
            EXPECT_EQ(hero->runAnim, c.run);
            EXPECT_EQ(hero->jumpAnim, c.jump);
            // An empty string starts with its terminator, so fairy1 alone decides whether both
            // heroes have a fairy.
            bool fairy = *c.fairy1 != 0;
            EXPECT_EQ(hero->isFairy, fairy);
            EXPECT_EQ(FairyShown(hero), fairy);
            if (fairy) {
                EXPECT_EQ(hero->fairy->anim->SkinName(), fairySkins[i]);
                EXPECT_EQ(hero->fairy->anim->CurrentAnimationName(), c.fairyAnim);
                // Under the hero's parent, so that it does not turn with the hero.
                EXPECT_EQ(hero->fairy->anim->transform->Parent(), hero->transform->Parent());
            }
        }
    }
}

// 102 replaces both the run and the jump clip, so going back to 0 has to restore both. 100 then
// brings a fairy and its own run clip, which 12 must take away again.
TEST_F(PlayerControllerSkinTest, ReSkinningMidLevelDropsThePreviousSkinsAnimations) {
    Load({HeroAt("Hero0", 0, -1), HeroAt("Hero1", 1, 1)});
    Wear(102);
    Wear(0);
    PlayerController* hero = Hero("Hero0");
    EXPECT_EQ(hero->runAnim, "run");
    EXPECT_EQ(hero->jumpAnim, "jump");
    Wear(100);
    Wear(12);
    EXPECT_FALSE(hero->isFairy);
    EXPECT_FALSE(FairyShown(hero));
    Seconds(0.3);
    hero->isVisible = true;
    hero->OnMoveRight();
    // Looks at the clip really playing, not only at the runAnim field checked above.
    EXPECT_EQ(Anim(hero), "run");
}

// The preference is set before loading, so the hero has to pick the skin up while starting. Wear
// would not do here, as this level has no Hero1.
TEST_F(PlayerControllerSkinTest, TheFairyFloatsBehindTheHerosBack) {
    PrefInfo::kSkin.Set(101);
    Load({HeroAt("Hero0", 0, 0)});
    PlayerController* hero = Hero("Hero0");
    Seconds(2);
    engine::Vector2 fairy = hero->fairy->body->Position();
    engine::Vector2 feet = hero->GetPos();
    EXPECT_LT(fairy.x, feet.x - 0.2f) << "facing right, the fairy is on the left";
    // With the feet at y = 0 the fairy may be anywhere from 0.65 to 1.35, which leaves room for
    // its floating.
    EXPECT_NEAR(fairy.y, feet.y + 1, 0.35f);
    hero->isMoving = false;
    // A short walk left turns the hero round, and the two seconds after it give the fairy time to
    // cross over. The walk also moves the hero, so the check reads its position anew.
    Hold(hero, -1, 0.1);
    hero->OnStop();
    Seconds(2);
    EXPECT_GT(hero->fairy->body->Position().x, hero->GetPos().x + 0.2f);
}

// The skeleton files have every name the controller plays (the table it plays from).
TEST(HeroSkeletonTest, HasEveryAnimationAndSkinTheHeroPlays) {
    engine::Resources::SetRoot(TWINEXIT_CONTENT_DIR);
    engine::Log::BeginCapture();
    auto hero = engine::SkeletonLibrary::Load("skeletons/hero.json");
    auto fairy = engine::SkeletonLibrary::Load("skeletons/fairy.json");
    std::string log = engine::Log::EndCapture();
    ASSERT_TRUE(hero && fairy) << log;
    EXPECT_EQ(log, "");
    // Each name in this table must exist twice, plain and with the magnet suffix added.
    for (std::string_view name : anims::kSuffixed) {
        std::string plain(name);
        EXPECT_NE(hero->FindAnimation(plain), nullptr) << plain;
        EXPECT_NE(hero->FindAnimation(plain + anims::kMagnetSuffix), nullptr) << plain;
    }
    for (std::string_view name : anims::kPlain)
        EXPECT_NE(hero->FindAnimation(std::string(name)), nullptr) << name;
    // What the screens around the levels play on the heroes: the win panel's celebrations and
    // their loops, the lose layouts, the shop and offers, the spin wheel, the home screen's own
    // idles.
    std::vector<std::string> screens = {"victory", "idle5_1", "idle5_2", "idle2_1", "idle2_2",
                                        "lose",    "lose1",   "lose2",   "lose3",   "lose4",
                                        "loop5",   "spin1",   "spin2"};
    for (int i = 1; i <= 11; ++i)
        screens.push_back("win" + std::to_string(i));
    for (const char* home : {"100_1", "100_2", "101_1", "101_2", "102_1", "102_2"})
        screens.push_back(std::string(home) + "_idle_home");
    for (const std::string& name : screens)
        EXPECT_NE(hero->FindAnimation(name), nullptr) << name;
    for (int skin : kSkinPairs)
        for (const char* hero_ : {"_1", "_2"})
            EXPECT_NE(hero->FindSkin(std::to_string(skin) + hero_), nullptr) << skin << hero_;
    for (std::string_view name : anims::kFairySkins)
        EXPECT_NE(fairy->FindSkin(std::string(name)), nullptr) << name;
    for (std::string_view name : anims::kFairyAnimations)
        EXPECT_NE(fairy->FindAnimation(std::string(name)), nullptr) << name;
}

// Every skin of the wardrobe comes as a pair, the first hero red-ish and the second blue-ish,
// so a player tells the two apart whatever they wear.
TEST(HeroSkeletonTest, EverySkinIsAPairWithTheFirstHeroRedAndTheSecondBlue) {
    engine::Resources::SetRoot(TWINEXIT_CONTENT_DIR);
    auto data = engine::SkeletonLibrary::Load("skeletons/hero.json");
    ASSERT_TRUE(data);
    // A missing slot gives a negative index, which must be caught here: cast to size_t below, it
    // would become a huge one.
    int body = data->FindSlot("body");
    ASSERT_GE(body, 0);
    for (const auto& skin : data->skins) {
        if (skin->name == "default") continue;
        SCOPED_TRACE(skin->name);
        // Cuts at the last underscore, so "100_2" gives "100", from which both partners are looked
        // up. A skin without its partner fails, whichever of the two is missing.
        size_t cut = skin->name.rfind('_');
        ASSERT_NE(cut, std::string::npos);
        std::string id = skin->name.substr(0, cut);
        const engine::Skin* first = data->FindSkin(id + "_1");
        const engine::Skin* second = data->FindSkin(id + "_2");
        ASSERT_TRUE(first && second);
        ASSERT_TRUE(first->hasColor[size_t(body)] && second->hasColor[size_t(body)]);
        engine::Color red = first->colors[size_t(body)];
        engine::Color blue = second->colors[size_t(body)];
        // Compares channels within one colour, so any shade passes if it leans far enough: red 0.9
        // with blue 0.3 does, a grey with equal channels does not.
        EXPECT_GT(red.r - red.b, 0.1f);
        EXPECT_GT(blue.b - blue.r, 0.1f);
    }
}

} // namespace
