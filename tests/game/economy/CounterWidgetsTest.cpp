/*
 * Runs the shipped coin, gem and heart counters against real wallets and checks what the player
 * would see. A total starts in Prefs, a wallet component reads and changes it, and the counters on
 * the canvas show the result as text, size and animation. Tests store any starting total before
 * they create the wallet, and let frames pass where start-up, animation or destruction has to take
 * effect.
 */
#include "../GameRegistration.h"
#include "engine/content/PrefabInstantiate.h"
#include "engine/content/Resources.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinManager.h"
#include "game/economy/CoinPanel.h"
#include "game/economy/HeartIcon.h"
#include "game/economy/HeartManager.h"
#include "support/EngineFixture.h"

#include <climits>
#include <string>

using namespace game;
using engine::Prefs;

namespace {

// The shipped counters on a canvas over a fresh store, with both wallets.
class CounterWidgetsTest : public testing_support::EngineFixture {
protected:
    engine::GameObject* canvas = nullptr;

    // Component types and the content root have to be in place before a counter prefab is loaded,
    // and the canvas before a counter is put under it.
    void SetUp() override {
        Prefs::SetStore(nullptr);
        game_test::RegisterFlowComponents();
        engine::Resources::SetRoot(TWINEXIT_CONTENT_DIR);
        engine::Screen::Set(1080, 1920);
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }
    void TearDown() override {
        engine::DateTime::SetNowForTests(std::nullopt);
        Prefs::SetStore(nullptr);
    }
    CoinManager* Coins() {
        return engine::GameObject::Create("CoinManager")->AddComponent<CoinManager>();
    }
    HeartManager* Hearts() {
        return engine::GameObject::Create("HeartManager")->AddComponent<HeartManager>();
    }
    // Makes a new copy of the prefab under the canvas at each call. Returns null if nothing was
    // instantiated or if the root object itself lacks a T, since children are not searched.
    template <typename T> T* Counter(const char* prefab) {
        engine::GameObject* go =
            engine::Instantiate(engine::Resources::LoadPrefab(prefab), canvas->transform);
        return go ? go->GetComponent<T>() : nullptr;
    }
};

TEST_F(CounterWidgetsTest, AFreshInstallHoldsOneHeartAndNoCoins) {
    CoinManager* coins = Coins();
    HeartManager* hearts = Hearts();
    auto* coin = Counter<CoinPanel>("prefabs/economy/CoinCounter");
    auto* heart = Counter<HeartIcon>("prefabs/economy/HeartCounter");
    // Gives the new objects a frame to start and fill in their texts.
    Frame();
    EXPECT_EQ(coins->GetCoin(), 0);
    EXPECT_EQ(coins->GetGem(), 0);
    EXPECT_EQ(hearts->GetHeart(), 1);
    EXPECT_EQ(coin->coinText->GetText(), "0");
    EXPECT_EQ(heart->amountText->GetText(), "1");
}

TEST_F(CounterWidgetsTest, CoinChangesPopOnEveryCounterAndGemsOnlyRenumberTheGemCounters) {
    Prefs::SetInt("Coin", 30000);
    CoinManager* wallet = Coins();
    auto* coin = Counter<CoinPanel>("prefabs/economy/CoinCounter");
    auto* gem = Counter<CoinPanel>("prefabs/economy/GemCounter");
    Frame();
    EXPECT_EQ(coin->coinText->GetText(), "30000");
    EXPECT_EQ(gem->coinText->GetText(), "0");

    // The change is signed: 30000 - 20000 leaves 10000, and the pop shows the minus sign.
    wallet->AddCoin(-20000);
    EXPECT_EQ(coin->coinText->GetText(), "10000");
    EXPECT_EQ(coin->plusText->GetText(), "-20000<sprite=0>");
    EXPECT_EQ(gem->coinText->GetText(), "0");
    // The pop text reaches the gem counter too, though its own total stays at 0.
    EXPECT_EQ(gem->plusText->GetText(), "-20000<sprite=0>");
    Seconds(4); // the pop ends invisible, at its size
    EXPECT_FLOAT_EQ(coin->plusText->Alpha(), 0);
    // The text is hidden by its alpha, not by shrinking to nothing.
    EXPECT_GT(coin->plusText->transform->LocalScale().x, 0);

    // Emptied so that a pop written by the gem change would be noticed; the coin text must stay
    // empty.
    coin->plusText->SetText("");
    wallet->AddGem(4);
    EXPECT_EQ(gem->coinText->GetText(), "4");
    EXPECT_EQ(coin->coinText->GetText(), "10000");
    EXPECT_EQ(coin->plusText->GetText(), "");
    Frame();
    // Every icon pulses, then settles at its size.
    EXPECT_GT(coin->coinTransform->LocalScale().x, 1);
    EXPECT_GT(gem->coinTransform->LocalScale().x, 1);
    Seconds(1);
    EXPECT_FLOAT_EQ(coin->coinTransform->LocalScale().x, 1);
}

// A total of ten digits must shrink its font to fit the box, then get the full size back once it
// is short again.
TEST_F(CounterWidgetsTest, TotalsAtTheThirtyTwoBitLimitFitTheirBox) {
    // Adding 1000 to this would pass the limit by 990; the wallet has to stop at 2147483647.
    Prefs::SetInt("Coin", INT_MAX - 10);
    CoinManager* wallet = Coins();
    auto* coin = Counter<CoinPanel>("prefabs/economy/CoinCounter");
    Frame();
    float normal = 0;
    {
        // The size of a short number, for comparison.
        auto* small = Counter<CoinPanel>("prefabs/economy/CoinCounter");
        Frame();
        // Sets this one counter directly, leaving the wallet and its stored total alone.
        small->UpdateCoin("5", "0");
        normal = small->coinText->fontSize;
    }
    wallet->AddCoin(1000);
    EXPECT_EQ(wallet->GetCoin(), INT_MAX);
    EXPECT_EQ(coin->coinText->GetText(), "2147483647");
    auto* box = coin->coinText->gameObject->GetComponent<engine::RectTransform>();
    // Compares the width the text asks for at its current font size with the width of its box.
    EXPECT_LE(coin->coinText->PreferredSize().x, box->Size().x);
    EXPECT_LT(coin->coinText->fontSize, normal);
    // Back to a short total, back to the full size.
    wallet->UpdateCoin(12);
    EXPECT_FLOAT_EQ(coin->coinText->fontSize, normal);
}

TEST_F(CounterWidgetsTest, ANegativeStoredTotalReadsAsNone) {
    Prefs::SetInt("Coin", -500);
    Prefs::SetInt("Gem", -1);
    CoinManager* wallet = Coins();
    EXPECT_EQ(wallet->GetCoin(), 0);
    EXPECT_EQ(wallet->GetGem(), 0);
}

TEST_F(CounterWidgetsTest, TheTimeLabelReadsZeroBelowTheCapAndLivesAtIt) {
    // 99 and 100 sit on either side of the cap, so a limit moved by one would fail a row. At the
    // cap the panel is hidden as well.
    struct Case {
        int hearts;
        const char* label;
        bool panel;
    } cases[] = {{0, "00:00", true}, {99, "00:00", true}, {100, "<size=34>Lives</size>", false}};
    for (const Case& c : cases) {
        Prefs::SetInt("Heart", c.hearts);
        HeartManager* wallet = Hearts();
        auto* icon = Counter<HeartIcon>("prefabs/economy/HeartCounter");
        // The counter ships without a time panel; content may add one.
        auto* panel = engine::GameObject::Create("Time", icon->transform);
        icon->timePanel = panel;
        icon->timeText = panel->AddComponent<engine::Text>();
        // The panel and label were assigned after the counter was created; switching it off and on
        // makes it update with them in place.
        icon->gameObject->SetActive(false);
        icon->gameObject->SetActive(true);
        EXPECT_EQ(icon->timeText->GetText(), c.label) << c.hearts;
        EXPECT_EQ(panel->ActiveSelf(), c.panel) << c.hearts;
        engine::Destroy(icon->gameObject);
        engine::Destroy(wallet->gameObject);
        // Lets the destruction finish, so the next row does not run beside the old wallet and
        // counter.
        Frame();
    }
}

// Hearts depend on the stored count alone: after one of two is used, no clock setting gives it
// back or starts a countdown.
TEST_F(CounterWidgetsTest, HeartsStayAsTheyWereAcrossARestartAndAClockMovedBack) {
    engine::DateTime::SetNowForTests(engine::DateTime(2027, 1, 3, 12));
    Prefs::SetInt("Heart", 2);
    HeartManager* wallet = Hearts();
    wallet->UseHeart();
    EXPECT_EQ(wallet->GetHeart(), 1);
    engine::Destroy(wallet->gameObject);
    Frame();
    // An hour before the heart was used, several months before, and almost two days after. Each
    // round makes a new wallet over the same store, as a restart would.
    for (engine::DateTime now : {engine::DateTime(2027, 1, 3, 11), engine::DateTime(2026, 6, 1),
                                 engine::DateTime(2027, 1, 5, 9)}) {
        engine::DateTime::SetNowForTests(now);
        wallet = Hearts();
        // Leaves time for a refill, if there were one, to happen.
        Seconds(2);
        EXPECT_EQ(wallet->GetHeart(), 1);
        EXPECT_EQ(wallet->GetTimeLeft(), 0);
        engine::Destroy(wallet->gameObject);
        Frame();
    }
    // The default of -1 tells a missing key from a stored 1.
    EXPECT_EQ(Prefs::GetInt("Heart", -1), 1);
}

// The flag picks the kind of counter, false for coins and true for gems. A counter that is
// switched off or destroyed is not returned, so callers must be ready for null.
TEST_F(CounterWidgetsTest, FirstShownNamesACounterOnScreen) {
    Coins();
    Hearts();
    auto* coin = Counter<CoinPanel>("prefabs/economy/CoinCounter");
    auto* gem = Counter<CoinPanel>("prefabs/economy/GemCounter");
    auto* heart = Counter<HeartIcon>("prefabs/economy/HeartCounter");
    Frame();
    EXPECT_EQ(CoinPanel::FirstShown(false), coin);
    EXPECT_EQ(CoinPanel::FirstShown(true), gem);
    EXPECT_EQ(HeartIcon::FirstShown(), heart);
    coin->gameObject->SetActive(false);
    heart->gameObject->SetActive(false);
    EXPECT_EQ(CoinPanel::FirstShown(false), nullptr);
    EXPECT_EQ(HeartIcon::FirstShown(), nullptr);
    engine::Destroy(gem->gameObject);
    // The destroyed gem counter is looked up only after a frame has passed.
    Frame();
    EXPECT_EQ(CoinPanel::FirstShown(true), nullptr);
}

} // namespace
