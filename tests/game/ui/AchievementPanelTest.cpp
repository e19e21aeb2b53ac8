/*
 * Boots the shipped main scene, works the achievement list through its own buttons, and checks row
 * texts, payouts, stored levels, notices and the home badge. The scene tests call Boot first, then
 * change the table or the stored progress, and then look at the list, the notice or the badge.
 * Sounds and logged events are recorded along the way, so a refused claim can be told from a paid
 * one. The last test needs no scene: it builds a faulty table by hand and checks how it is cleaned
 * and read.
 */
#include "game/ui/AchievementPanel.h"
#include "../MainSceneFixture.h"
#include "engine/core/EventChannel.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/base/GameEvents.h"
#include "game/base/PrefInfo.h"
#include "game/economy/AchievementDataScripableObject.h"
#include "game/economy/CoinManager.h"
#include "game/ui/AchievementRow.h"
#include "game/ui/Home.h"
#include "game/ui/SmallNoticePanel.h"
#include "game/ui/UiHooks.h"

#include <string>
#include <vector>

using namespace game;
using engine::Prefs;

namespace {

// The shipped main scene with its achievement table: 0 coins, 1 levels won, 2 keys, 3 key
// cards, 4 hearts, ten levels each, all targets above 0.
class AchievementPanelTest : public game_test::MainSceneFixture {
protected:
    static constexpr const char* kPanel = "Canvas/Panels/AchievementPanel";
    static constexpr const char* kBadge = "Canvas/Menu/Home/Achievements/Notice";

    // Recorded names go to the end of the list, so sounds.back() is the latest sound played.
    void SetUp() override {
        MainSceneFixture::SetUp();
        UiHooks::playSfx = [this](std::string_view name, float) {
            sounds.push_back(std::string(name));
        };
    }
    // Hides the base Boot and sets the recorder again afterwards, so sounds are recorded whatever
    // the scene's start left in the hook.
    void Boot() {
        MainSceneFixture::Boot();
        UiHooks::playSfx = [this](std::string_view name, float) {
            sounds.push_back(std::string(name));
        };
    }
    // Gives a reference into the live table, so a test can change a target or reward in place. The
    // index is the position in datas, which equals the id in the shipped table.
    AchievementData& Data(int i) { return AchievementDataScripableObject::Instance->datas[i]; }
    // Opens the list from the home screen's button and lets the bars fill.
    void Open() {
        Press("Canvas/Menu/Home/Achievements");
        // A fatal assertion leaves only this helper, not the test, so callers check
        // HasFatalFailure() before they go on.
        ASSERT_TRUE(Shown(kPanel));
        Seconds(1.5);
    }
    void Close() {
        AchievementPanel::Instance->Close();
        Seconds(1);
    }
    // Row(0, "Title") gives "Canvas/Panels/AchievementPanel/Box/Rows/Row0/Title".
    std::string Row(int i, const std::string& rest) const {
        return std::string(kPanel) + "/Box/Rows/Row" + std::to_string(i) + "/" + rest;
    }
    // A missing text comes back as a marker holding its path, so the comparison fails with a
    // useful message instead of reading through null.
    std::string TextOf(const std::string& path) const {
        auto* t = FindComponent<engine::Text>(path);
        return t ? t->GetText() : "<missing " + path + ">";
    }
    float Bar(int i) const { return FindComponent<engine::Image>(Row(i, "Bar/Fill"))->fillAmount; }
    // One frame runs after the press, so the checks that follow see the scene as it is after an
    // update.
    void Press(const std::string& path) {
        auto* button = FindComponent<engine::Button>(path);
        ASSERT_NE(button, nullptr) << path;
        button->Press();
        Frame();
    }
    void Claim(int i) { Press(Row(i, "Claim")); }
    int Coins() const { return CoinManager::Instance->GetCoin(); }
    int Gems() const { return CoinManager::Instance->GetGem(); }

    std::vector<std::string> sounds;
};

TEST_F(AchievementPanelTest, ShippedTableHasFiveAchievementsOfTenLevelsEach) {
    // The capture surrounds the whole boot, so a complaint about the table logged while the scene
    // loads makes the test fail.
    engine::Log::BeginCapture();
    Boot();
    std::string log = engine::Log::EndCapture();
    EXPECT_EQ(log.find("AchievementData"), std::string::npos) << log;
    const AchievementDataScripableObject* table = AchievementDataScripableObject::Instance.Get();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->Count(), 5);
    for (int i = 0; i < 5; ++i) {
        const AchievementData* data = table->Get(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(data->id, i);
        EXPECT_EQ(data->LevelCount(), 10);
        EXPECT_NE(data->icon, nullptr);
        EXPECT_FALSE(data->counts.empty());
        for (int level = 0; level < 10; ++level)
            EXPECT_GT(data->targets[level], 0);
    }
}

// Progress 0 is below every first target, so a claim must play "wrong" and leave both the coins
// and the stored level alone. Home's isStarted is set while the list is open and cleared again
// once it has closed.
TEST_F(AchievementPanelTest, WithNoProgressEveryRowShowsZeroAndRefusesAClaim) {
    Boot();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(Shown(kBadge));
    Open();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Home::Instance->isStarted);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(TextOf(Row(i, "Bar/Count")), "0/" + std::to_string(Data(i).targets[0]));
        EXPECT_FLOAT_EQ(Bar(i), 0);
        EXPECT_FALSE(Shown(Row(i, "Claim/Notice")));
    }
    // The title carries the target of the current level, here 10 for the first coin level.
    EXPECT_EQ(TextOf(Row(0, "Title")), "Coins collected: 10");
    EXPECT_EQ(TextOf(Row(0, "Claim/Reward")), "200 <sprite=0>");
    int coins = Coins();
    Claim(0);
    EXPECT_EQ(sounds.back(), "wrong");
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(PrefInfo::GetAchivementLevel(0), 0);
    Close();
    EXPECT_FALSE(Home::Instance->isStarted);
}

TEST_F(AchievementPanelTest, AReachedLevelPaysCoinsOrGemsAndMovesToTheNext) {
    // The size of the reward picks the currency: up to 10 is paid in gems and labelled sprite 3,
    // above 10 in coins and labelled sprite 0. The rewards 10 and 11 test both sides of that
    // limit.
    struct Case {
        int target;
        int reward;
        int coins;
        int gems;
        std::string label;
    } cases[] = {
        {0, 5, 0, 5, "5 <sprite=3>"},
        {0, 500, 500, 0, "500 <sprite=0>"},
        {-3, 10, 0, 10, "10 <sprite=3>"},
        {0, 11, 11, 0, "11 <sprite=0>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reward);
        // Each case starts from a fresh store and an empty event list. Otherwise the level claimed
        // in the case before would carry over, and the event would be counted more than once.
        Prefs::SetStore(nullptr);
        events.clear();
        Boot();
        ASSERT_FALSE(HasFatalFailure());
        // The table is changed after the boot but before the list opens, so the row is first seen
        // with these values.
        Data(2).targets[0] = c.target;
        Data(2).rewards[0] = c.reward;
        Open();
        ASSERT_FALSE(HasFatalFailure());
        // A target of 0 or less is met at once: a full bar, no division by it.
        EXPECT_FLOAT_EQ(Bar(2), 1);
        EXPECT_EQ(TextOf(Row(2, "Bar/Count")), "0/" + std::to_string(c.target));
        EXPECT_EQ(TextOf(Row(2, "Claim/Reward")), c.label);
        EXPECT_TRUE(Shown(Row(2, "Claim/Notice")));
        int coins = Coins();
        int gems = Gems();
        Claim(2);
        // Differences are compared, so the balance the scene starts with does not matter.
        EXPECT_EQ(Coins() - coins, c.coins);
        EXPECT_EQ(Gems() - gems, c.gems);
        EXPECT_EQ(Prefs::GetInt("AchievementLevel2"), 1);
        // The event name holds the achievement's id and then the claimed level, counted from 0 and
        // padded to three digits.
        EXPECT_EQ(Count("Achievement_Claim_2_000"), 1);
        EXPECT_EQ(sounds.back(), "correct");
        EXPECT_FALSE(Shown(Row(2, "Claim/Notice")));
        EXPECT_EQ(TextOf(Row(2, "Title")), "Keys picked up: 5");
        // The claim moves the row on to a target of 5 with progress still 0. The count and the bar
        // get a second to settle from full to empty.
        Seconds(1);
        EXPECT_EQ(TextOf(Row(2, "Bar/Count")), "0/5");
        EXPECT_FLOAT_EQ(Bar(2), 0);
    }
}

TEST_F(AchievementPanelTest, AfterTheTenthClaimTheRowShowsUnknownAndPaysNoMore) {
    Boot();
    ASSERT_FALSE(HasFatalFailure());
    // Ten targets of 0 make each level claimable without any progress, so ten presses in a row go
    // through.
    Data(1).targets.assign(10, 0);
    Open();
    ASSERT_FALSE(HasFatalFailure());
    int coins = Coins();
    int gems = Gems();
    for (int claim = 0; claim < 10; ++claim)
        Claim(1);
    int paidCoins = 0, paidGems = 0;
    // Adds up the expected pay with the same limit the panel uses: a reward of 3000 goes to the
    // coins, one of 10 to the gems.
    for (int reward : Data(1).rewards)
        (reward > 10 ? paidCoins : paidGems) += reward;
    EXPECT_EQ(Coins() - coins, paidCoins);
    EXPECT_EQ(Gems() - gems, paidGems);
    // Levels count from 0 to 9, so a stored 10 means that none is left.
    EXPECT_EQ(PrefInfo::GetAchivementLevel(1), 10);
    EXPECT_EQ(TextOf(Row(1, "Title")), "Levels cleared: ???");
    EXPECT_EQ(TextOf(Row(1, "Bar/Count")), "0/???");
    EXPECT_FLOAT_EQ(Bar(1), 1);
    // A finished row still shows an amount and a full bar. Only the refused claim below shows that
    // it pays nothing more.
    EXPECT_EQ(TextOf(Row(1, "Claim/Reward")), "3000 <sprite=0>");
    sounds.clear();
    Claim(1);
    EXPECT_EQ(sounds, std::vector<std::string>{"wrong"});
    EXPECT_EQ(Coins() - coins, paidCoins);
    EXPECT_EQ(Count("Achievement_Claim_1_009"), 1);
}

TEST_F(AchievementPanelTest, StoredValuesOutOfRangeShowASafeRow) {
    struct Case {
        int level;
        std::string count;
        std::string title;
    } cases[] = {
        {-4, "0/10", "Coins collected: 10"},
        {12, "0/???", "Coins collected: ???"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Prefs::SetStore(nullptr);
        Prefs::SetInt("AchievementLevel0", c.level);
        Boot();
        ASSERT_FALSE(HasFatalFailure());
        Open();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(TextOf(Row(0, "Bar/Count")), c.count);
        EXPECT_EQ(TextOf(Row(0, "Title")), c.title);
        Claim(0);
        EXPECT_EQ(sounds.back(), "wrong");
    }
}

TEST_F(AchievementPanelTest, GameplayAdvancesItsAchievementAndAnnouncesEachLevelOnce) {
    Boot();
    ASSERT_FALSE(HasFatalFailure());
    // Only what an achievement counts advances it.
    engine::EventChannel<LevelWon>::Raise(LevelWon{true});
    engine::EventChannel<CardUsed>::Raise(CardUsed{});
    engine::EventChannel<HeartCollected>::Raise(HeartCollected{});
    for (int id : {1, 3, 4})
        EXPECT_EQ(PrefInfo::GetAchivementProgress(id), 1) << id;
    for (int id : {0, 2})
        EXPECT_EQ(PrefInfo::GetAchivementProgress(id), 0) << id;
    // One heart is enough for the first level of achievement 4, so a notice may be open by now. It
    // is closed and given time to go, so that the later checks concern the coins alone.
    SmallNoticePanel::Instance->Close();
    Seconds(4);

    // Nine coins are one short of the first target of 10, so nothing may be announced or marked
    // yet.
    for (int coin = 0; coin < 9; ++coin)
        engine::EventChannel<CoinPicked>::Raise(CoinPicked{});
    Frame();
    EXPECT_EQ(PrefInfo::GetAchivementProgress(0), 9);
    EXPECT_EQ(Prefs::GetInt("AchievementNotice_0_0", 0), 0);
    engine::EventChannel<CoinPicked>::Raise(CoinPicked{});
    Frame();
    EXPECT_TRUE(SmallNoticePanel::Instance->IsShown());
    EXPECT_EQ(TextOf("Canvas/Panels/SmallNoticePanel/Box/Text"), "Coins collected: 10");
    // The key holds the achievement's id and the level. Once it is 1, that level is not announced
    // again, so the eleventh coin opens nothing.
    EXPECT_EQ(Prefs::GetInt("AchievementNotice_0_0"), 1);
    SmallNoticePanel::Instance->Close();
    Seconds(4);
    engine::EventChannel<CoinPicked>::Raise(CoinPicked{});
    Frame();
    EXPECT_FALSE(SmallNoticePanel::Instance->IsShown());

    // A jump past several levels announces the highest only.
    PrefInfo::SetAchivementProgress(0, 100);
    // Progress 100 reaches the level with index 3. Its mark is set, while the skipped level 1
    // stays unmarked.
    Frame();
    EXPECT_EQ(TextOf("Canvas/Panels/SmallNoticePanel/Box/Text"), "Coins collected: 100");
    EXPECT_EQ(Prefs::GetInt("AchievementNotice_0_3"), 1);
    EXPECT_EQ(Prefs::GetInt("AchievementNotice_0_1", 0), 0);
}

// One heart meets the first target of achievement 4 and lights the badge. Claiming it moves on to
// a level that one heart does not reach, so the badge goes out.
TEST_F(AchievementPanelTest, BadgeShowsWhileALevelOfTheFirstFiveWaits) {
    Boot();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(Shown(kBadge));
    PrefInfo::SetAchivementProgress(4, 1);
    Frame();
    EXPECT_TRUE(Shown(kBadge));
    SmallNoticePanel::Instance->Close();
    Seconds(4);
    Open();
    ASSERT_FALSE(HasFatalFailure());
    Claim(4);
    EXPECT_FALSE(Shown(kBadge));
}

TEST(AchievementTableTest, BadContentIsLoggedAndCannotBeReadPastItsEnd) {
    AchievementDataScripableObject table;
    // In each row the rewards come before the targets. The second row repeats id 0 and is dropped,
    // which leaves two. The last has two rewards for four targets and names an unknown count.
    table.datas = {
        {0, "A {0}", {100, 200, 300}, {1, 2, 3}, nullptr, "coin"},
        {0, "twice", std::vector<int>(10, 100), std::vector<int>(10, 1), nullptr, "coin"},
        {1, "B {0}", {100, 200}, {0, 0, 0, 0}, nullptr, "jump"},
    };
    engine::Log::BeginCapture();
    table.Check();
    std::string log = engine::Log::EndCapture();
    EXPECT_NE(log.find("achievement 0 listed twice"), std::string::npos) << log;
    EXPECT_NE(log.find("achievement 1 has 4 targets and 2 rewards"), std::string::npos) << log;
    EXPECT_NE(log.find("unknown 'jump'"), std::string::npos) << log;
    ASSERT_EQ(table.Count(), 2);
    EXPECT_EQ(table.Get(0)->title, "A {0}");
    // An index outside 0 to Count() - 1 gives null, on either side.
    EXPECT_EQ(table.Get(2), nullptr);
    EXPECT_EQ(table.Get(-1), nullptr);
    struct Case {
        int row;
        int progress;
        int level;
        bool claimable;
    } cases[] = {
        {0, 0, 0, false},  {0, 1, 0, true}, {0, 3, 2, true},  {0, 99, 3, false},
        {0, 5, -1, false}, {1, 0, 1, true}, {1, 0, 2, false},
    };
    // Row 0 has targets 1, 2 and 3, so progress 3 meets level 2, while level 3 does not exist even
    // for progress 99. Row 1 has four targets but only two rewards, so level 1 can be claimed and
    // level 2 cannot.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << " " << c.progress << " " << c.level);
        EXPECT_EQ(table.Get(c.row)->Claimable(c.progress, c.level), c.claimable);
    }
}

} // namespace
