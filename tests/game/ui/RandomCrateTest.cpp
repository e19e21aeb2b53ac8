/*
 * Checks the crate screen inside the real main scene: what each tap pays, when crates lock, which
 * buttons are left and how the screen copes with too few or too many prizes. A test boots the
 * scene, calls Open, then presses crate buttons by index and reads the outcome from the stored
 * "Coin" value and from which scene objects show. Boot has to come first, because the panel is
 * reached through its static Instance. A failed ASSERT in a helper leaves only that helper, so the
 * tests ask HasFatalFailure after Boot and Open.
 */
#include "../MainSceneFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "game/ui/RandomCrateButton.h"
#include "game/ui/RandomCratePanel.h"
#include "game/ui/ResultPanel.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace game;
using engine::Prefs;

namespace {

constexpr const char* kPanel = "Canvas/Panels/RandomCratePanel";

// The shipped main scene with the crate screen as the content builds it.
class RandomCrateTest : public game_test::MainSceneFixture {
protected:
    RandomCratePanel* Crates() const { return RandomCratePanel::Instance.Get(); }
    std::string Crate(int i) const {
        return std::string(kPanel) + "/Box/Grid/Crate" + std::to_string(i);
    }
    void Tap(int i) {
        auto* button = FindComponent<engine::Button>(Crate(i));
        ASSERT_NE(button, nullptr) << i;
        button->Press();
        Frame();
    }
    bool Control(const char* name) const { return Shown(std::string(kPanel) + "/Box/" + name); }
    void Open() {
        ASSERT_NE(Crates(), nullptr);
        Crates()->Open(120, 0);
        Frame();
        ASSERT_TRUE(Shown(kPanel));
    }
};

TEST_F(RandomCrateTest, ThreeKeysOpenThreeCratesThenTheRestLockAndOnlyTheirPrizesPay) {
    Boot();
    ASSERT_FALSE(HasFatalFailure());
    Open();
    ASSERT_FALSE(HasFatalFailure());
    // The default of -1 tells a stored zero from a key that was never written.
    EXPECT_EQ(Prefs::GetInt("Key", -1), 0);
    // The shipped prizes, each in one crate.
    std::vector<int> held, shipped;
    // Both id lists are sorted before they are compared, so it does not matter which crate holds
    // which prize, while a lost or doubled prize still shows.
    for (const PrizeInfo& p : Crates()->prizeInfos)
        shipped.push_back(p.id);
    for (auto& ref : Crates()->buttons)
        held.push_back(ref->info.id);
    std::sort(held.begin(), held.end());
    std::sort(shipped.begin(), shipped.end());
    EXPECT_EQ(held, shipped);
    EXPECT_EQ(Crates()->Crates(), 9);

    // Only the gain is compared, so coins held before the first tap do not matter.
    int coins = Prefs::GetInt("Coin");
    int paid = 0;
    for (int i = 0; i < 3; ++i) {
        Tap(i);
        // A prize's id is also the amount it pays, so the three ids add up to the expected gain.
        paid += Crates()->buttons[size_t(i)]->info.id;
    }
    // An opened crate or a fourth tap with no key left does nothing.
    Tap(0);
    Tap(3);
    EXPECT_EQ(Prefs::GetInt("Coin") - coins, paid);
    EXPECT_FALSE(Crates()->buttons[3]->isOpened);
    for (int i = 3; i < 9; ++i)
        EXPECT_TRUE(Shown(Crate(i) + "/Lock")) << i;
    EXPECT_TRUE(Control("OpenMore"));
    EXPECT_TRUE(Control("Skip"));
    EXPECT_FALSE(Control("Keys"));
    EXPECT_FALSE(Control("Continue"));
    // The prize pops out of an opened crate.
    Seconds(2);
    EXPECT_TRUE(Shown(Crate(0) + "/IconRoot/Icon"));
    EXPECT_EQ(FindComponent<engine::Transform>(Crate(0) + "/IconRoot")->LocalScale().x, 1);
}

TEST_F(RandomCrateTest, AdsGiveMoreKeysUntilEveryCrateIsOpenThenOnlyCloseRemainsAndLeadsToTheWin) {
    Boot();
    ASSERT_FALSE(HasFatalFailure());
    Open();
    ASSERT_FALSE(HasFatalFailure());
    // Three sets of three taps open all nine crates. Set 0 uses the keys the screen opens with;
    // sets 1 and 2 each ask for an ad first, which gives the two REWARDAD_MOREKEY events counted
    // below.
    for (int set = 0; set < 3; ++set) {
        SCOPED_TRACE(set);
        if (set > 0) {
            Crates()->SelectMore();
            Seconds(12);
            EXPECT_TRUE(Control("Keys"));
            EXPECT_FALSE(Control("OpenMore"));
            // This is crate 3 in set 1 and crate 6 in set 2: the first unopened one, which has to
            // lose its lock before it can be tapped.
            EXPECT_FALSE(Shown(Crate(3 * set) + "/Lock"));
        }
        for (int i = 3 * set; i < 3 * set + 3; ++i)
            Tap(i);
    }
    EXPECT_EQ(Count("REWARDAD_MOREKEY"), 2);
    EXPECT_TRUE(Control("Continue"));
    EXPECT_FALSE(Control("OpenMore"));
    EXPECT_FALSE(Control("Skip"));
    auto* close = FindComponent<engine::Button>(std::string(kPanel) + "/Box/Continue");
    ASSERT_NE(close, nullptr);
    close->Press();
    Seconds(1);
    EXPECT_FALSE(Shown(kPanel));
    ASSERT_NE(ResultPanel::Instance.Get(), nullptr);
    EXPECT_TRUE(ResultPanel::Instance->IsShown());
}

TEST_F(RandomCrateTest, PrizesAndCratesOfDifferentCountsAreLoggedAndOnlyMatchedCratesOffered) {
    // Nine crates are built. Five prizes offer five crates, twelve are cut to nine, and none
    // offers none.
    struct Case {
        int prizes;
        int offered;
    } cases[] = {{5, 5}, {12, 9}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prizes);
        Boot();
        ASSERT_FALSE(HasFatalFailure());
        RandomCratePanel* panel = Crates();
        ASSERT_NE(panel, nullptr);
        // Identical prizes make every tap worth 10 whichever crate is drawn. They must be in place
        // before Open hands them out.
        panel->prizeInfos.assign(size_t(c.prizes), PrizeInfo{PrizeType::Cash, 10, nullptr});
        panel->openSFXs.resize(1); // fewer sounds than keys: logged, never read past
        // Capturing starts after Boot, so the message searched for comes from opening or tapping.
        engine::Log::BeginCapture();
        Open();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(panel->Crates(), c.offered);
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(Shown(Crate(i)), i < c.offered) << i;
        int coins = Prefs::GetInt("Coin");
        for (int i = 0; i < std::min(c.offered, 3); ++i)
            Tap(i);
        std::string log = engine::Log::EndCapture();
        EXPECT_NE(log.find("crates for"), std::string::npos) << log;
        // Three taps at most are paid: 30 coins for five or twelve prizes, 0 for none.
        EXPECT_EQ(Prefs::GetInt("Coin") - coins, 10 * std::min(c.offered, 3));
        if (c.offered == 5) {
            // The last two crates open with keys to spare: only the way out is left.
            panel->MoreKeys();
            Tap(3);
            Tap(4);
            EXPECT_TRUE(Control("Continue"));
            EXPECT_FALSE(Control("Keys"));
        }
    }
}

} // namespace
