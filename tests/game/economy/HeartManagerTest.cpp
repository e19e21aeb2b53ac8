/*
 * Exercises the heart wallet together with its stored "Heart" value, its two static events and the
 * on-screen counter. A wallet reads the store when it is created, then each grant or spend has to
 * change the live count, the store and the listeners alike. Instance and the events are shared by
 * all wallets, so the table tests destroy each wallet and run a frame before making the next.
 */
#include "../services/AdsFixture.h"

#include "engine/ui/Text.h"
#include "game/base/PrefInfo.h"
#include "game/economy/HeartIcon.h"
#include "game/economy/HeartManager.h"

#include <gmock/gmock.h>

#include <vector>

namespace game_services_test {
namespace {

using game::HeartManager;
using game::PrefInfo;

class HeartManagerTest : public AdsFixture {
protected:
    std::vector<int> updates, added;

    // Listening starts after the component is added, so the lists hold nothing announced during
    // its creation. The wallet is passed along as the listeners' owner; the grant table expects
    // one entry per change, which holds only if a destroyed wallet's listeners no longer fire.
    HeartManager* MakeWallet() {
        auto* wallet = engine::GameObject::Create("HeartManager")->AddComponent<HeartManager>();
        HeartManager::onUpdate.Add([this](int total) { updates.push_back(total); }, wallet);
        HeartManager::onAdded.Add([this](int amount) { added.push_back(amount); }, wallet);
        return wallet;
    }
};

TEST_F(HeartManagerTest, TheStoredCountIsReadWithinZeroAndTheCap) {
    struct Case {
        const char* what;
        // False leaves the key absent, which gives the first-run heart. A stored 0 is different
        // and stays 0, as the spending case with none left shows.
        bool stored;
        int value;
        int expected;
    } cases[] = {
        {"first run", false, 0, 1},
        {"a count", true, 7, 7},
        {"a negative count", true, -4, 0},
        {"above the cap", true, 250, 100},
    };
    for (const Case& c : cases) {
        engine::Prefs::SetStore(nullptr);
        if (c.stored) engine::Prefs::SetInt("Heart", c.value);
        auto* wallet = engine::GameObject::Create("HeartManager")->AddComponent<HeartManager>();
        EXPECT_EQ(wallet->GetHeart(), c.expected) << c.what;
        EXPECT_EQ(HeartManager::Instance.Get(), wallet) << c.what;
        engine::Destroy(wallet->gameObject);
        Frame();
        EXPECT_FALSE(HeartManager::Instance) << c.what;
    }
}

TEST_F(HeartManagerTest, GrantsAndSpendsAreStoredAndAnnounced) {
    struct Case {
        const char* what;
        int start;
        int grant; // 0: spend one
        int expected;
        // The added list carries the amount asked for, not the amount applied: 99 plus 3 stops at
        // 100 but still reports 3. A spend reports -1, and a refused one reports nothing in either
        // list.
        std::vector<int> updates, added;
    } cases[] = {
        {"a grant", 1, 3, 4, {4}, {3}},
        {"a grant cut by the cap reports what was asked", 99, 3, 100, {100}, {3}},
        {"spending the last heart", 1, 0, 0, {0}, {-1}},
        {"spending with none left does nothing", 0, 0, 0, {}, {}},
    };
    for (const Case& c : cases) {
        engine::Prefs::SetStore(nullptr);
        engine::Prefs::SetInt("Heart", c.start);
        // The fixture's lists live for the whole test, so each case has to start them empty.
        updates.clear();
        added.clear();
        HeartManager* wallet = MakeWallet();
        if (c.grant)
            wallet->AddHeart(c.grant);
        else
            wallet->UseHeart();
        EXPECT_EQ(wallet->currentHeart, c.expected) << c.what;
        EXPECT_EQ(PrefInfo::GetHeart(), c.expected) << c.what;
        EXPECT_EQ(updates, c.updates) << c.what;
        EXPECT_EQ(added, c.added) << c.what;
        engine::Destroy(wallet->gameObject);
        Frame();
    }
}

TEST_F(HeartManagerTest, ANegativeGrantSpendsNothing) {
    engine::Prefs::SetInt("Heart", 5);
    HeartManager* wallet = MakeWallet();
    wallet->AddHeart(-3);
    EXPECT_EQ(wallet->currentHeart, 5);
    EXPECT_TRUE(added.empty());
}

TEST_F(HeartManagerTest, TheCounterShowsTheCountAndPopsTheChange) {
    engine::Prefs::SetInt("Heart", 1);
    HeartManager* wallet = MakeWallet();
    engine::GameObject* counter = engine::Instantiate(
        engine::Resources::LoadPrefab("prefabs/ui/HeartCounter"), canvas->transform);
    ASSERT_NE(counter, nullptr);
    auto* icon = counter->GetComponent<game::HeartIcon>();
    // Set before the first frame, so the icon has an object to switch when it first shows the
    // count.
    icon->moreIcon = engine::GameObject::Create("More", counter->transform);
    Frame();
    EXPECT_EQ(icon->amountText->GetText(), "1");
    wallet->UseHeart();
    EXPECT_EQ(icon->amountText->GetText(), "0");
    EXPECT_EQ(icon->plusText->GetText(), "-1<sprite=1>");
    // The extra icon shows at 0 hearts and is hidden again at 100.
    EXPECT_TRUE(icon->moreIcon->ActiveSelf());
    Seconds(3); // the pop ends invisible
    EXPECT_FLOAT_EQ(icon->plusText->Alpha(), 0);
    // From 0 hearts this reaches 99, and the next grant of 3 is cut to 100 while the pop still
    // reads +3.
    wallet->AddHeart(99);
    wallet->AddHeart(3);
    EXPECT_EQ(icon->amountText->GetText(), "100");
    EXPECT_EQ(icon->plusText->GetText(), "+3<sprite=1>");
    EXPECT_FALSE(icon->moreIcon->ActiveSelf());
}

} // namespace
} // namespace game_services_test
