/*
 * Checks the coin and gem wallet against the stored totals and against the two events it raises.
 * The handlers write both events into one log, so a test can compare their order as well as their
 * content. A wallet loads its totals when it is created, so a test that needs a starting balance
 * stores it first. The handlers and Instance are static and are cleaned up around each test.
 */
#include "game/economy/CoinManager.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

using namespace game;
using engine::Prefs;

namespace {

class CoinManagerTest : public testing_support::EngineFixture {
protected:
    std::vector<std::string> log;

    void SetUp() override {
        Prefs::SetStore(nullptr);
        CoinManager::onUpdate.Clear();
        CoinManager::onAdded.Clear();
        // What each announcement saw, in order, with the total the wallet held at that moment.
        CoinManager::onAdded.Add([this](int amount) {
            // Reading the wallet from inside the handler shows whether the announcement comes
            // before or after the total changes.
            log.push_back("added " + std::to_string(amount) + " at " +
                          std::to_string(CoinManager::Instance->currentCoin));
        });
        CoinManager::onUpdate.Add([this](const std::string& coin, const std::string& gem) {
            log.push_back("update " + coin + " " + gem);
        });
    }
    void TearDown() override {
        // The handlers capture this fixture, which is destroyed after the test, while the events
        // live on. One left behind would write to a dead object.
        CoinManager::onUpdate.Clear();
        CoinManager::onAdded.Clear();
        Prefs::SetStore(nullptr);
    }
    CoinManager* Wallet() {
        return engine::GameObject::Create("CoinManager")->AddComponent<CoinManager>();
    }
};

TEST_F(CoinManagerTest, LoadsTheStoredTotalsAtCreationForWidgetsThatReadThemFirst) {
    Prefs::SetInt("Coin", 250);
    Prefs::SetInt("Gem", 4);
    CoinManager* wallet = Wallet();
    // Before any frame: a counter's before-first-frame already sees the stored totals.
    EXPECT_EQ(wallet->GetCoin(), 250);
    EXPECT_EQ(wallet->GetGem(), 4);
    EXPECT_EQ(CoinManager::Instance.Get(), wallet);
    // A fatal check, because back() on an empty vector is undefined.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "update 250 4");

    // A second wallet leaves the first in charge.
    CoinManager* other = Wallet();
    EXPECT_EQ(CoinManager::Instance.Get(), wallet);
    engine::Destroy(other->gameObject);
    // A frame passes so that the destruction takes effect; the extra wallet must not clear an
    // Instance that belongs to the first.
    Frame();
    EXPECT_EQ(CoinManager::Instance.Get(), wallet);
}

TEST_F(CoinManagerTest, ASpendIsAnnouncedBeforeTheTotalChangesAndStoredAtOnce) {
    Prefs::SetInt("Coin", 30000);
    CoinManager* wallet = Wallet();
    // Drops what was logged during creation, so that index 0 is the spend itself.
    log.clear();
    wallet->AddCoin(-20000);
    ASSERT_EQ(log.size(), 2u);
    // The handler still sees 30000, the balance before the spend, while the update that follows
    // carries the new 10000.
    EXPECT_EQ(log[0], "added -20000 at 30000");
    EXPECT_EQ(log[1], "update 10000 0");
    EXPECT_EQ(Prefs::GetInt("Coin"), 10000);
}

TEST_F(CoinManagerTest, GemsAndSetTotalsAreStoredAndShownWithoutTheAddedAnnouncement) {
    CoinManager* wallet = Wallet();
    log.clear();
    wallet->AddGem(3);
    wallet->UpdateCoin(77);
    wallet->UpdateGem(9);
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(log, (std::vector<std::string>{"update 0 3", "update 77 3", "update 77 9"}));
    EXPECT_EQ(Prefs::GetInt("Gem"), 9);
    EXPECT_EQ(Prefs::GetInt("Coin"), 77);
}

TEST_F(CoinManagerTest, ABalanceNeverWrapsRoundToANegativeOne) {
    Prefs::SetInt("Coin", INT_MAX - 5);
    CoinManager* wallet = Wallet();
    // The sum would be 95 past INT_MAX, so the balance stops there, and the stored value does too.
    wallet->AddCoin(100);
    EXPECT_EQ(wallet->GetCoin(), INT_MAX);
    EXPECT_EQ(Prefs::GetInt("Coin"), INT_MAX);
}

TEST_F(CoinManagerTest, CreditGoesThroughTheWalletOrStraightToTheStoreWithout) {
    CoinManager::Credit(40);
    CoinManager::CreditGem(2);
    EXPECT_EQ(Prefs::GetInt("Coin"), 40);
    EXPECT_EQ(Prefs::GetInt("Gem"), 2);
    // Without a wallet the totals are stored but nothing is announced.
    EXPECT_TRUE(log.empty());

    CoinManager* wallet = Wallet();
    CoinManager::Credit(60);
    EXPECT_EQ(wallet->GetCoin(), 100);
    EXPECT_EQ(Prefs::GetInt("Coin"), 100);
    // The log is searched, not indexed, because creating the wallet adds entries of its own. The
    // 40 credited earlier is the balance the handler sees.
    EXPECT_NE(std::find(log.begin(), log.end(), "added 60 at 40"), log.end());
}

} // namespace
