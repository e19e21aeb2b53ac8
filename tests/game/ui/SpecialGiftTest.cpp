/*
 * Runs the special-gift panel inside the main scene and checks what it shows, pays and does to
 * game time. A gift reaches the panel through a raised GiftBoxOpened event or through SetUp, with
 * a chosen type or with none for a random one. Each test boots the scene first, then presses
 * buttons by scene path and steps frames until the panel or the ad has answered. Outcomes are read
 * from visibility, saved coins and hearts, counted events and the time scale. The time scale and
 * LevelInPlay outlive a scene, so the fixture resets both after each test.
 */
#include "../MainSceneFixture.h"
#include "engine/core/EventChannel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/Services.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "engine/ui/Button.h"
#include "game/base/GameEvents.h"
#include "game/base/LevelInPlay.h"
#include "game/economy/HeartManager.h"
#include "game/economy/ItemList.h"
#include "game/economy/SkinWardrobe.h"
#include "game/ui/SpecialGiftPanel.h"
#include "game/ui/SpecialGift_FreeSkinPurchase.h"

#include <memory>
#include <string>

using namespace game;
using engine::Prefs;

namespace {

constexpr const char* kPanel = "Canvas/Panels/SpecialGiftPanel";
// Indexed by int(GiftType), so the order must follow the enum. Each name is a child of the panel's
// Box, and for Coin and Heart also the ending of the show event. SkinVip differs there: its events
// end in TrialSkin.
const char* const kSubs[kGiftTypeCount] = {"Coin", "Heart", "SkinPurchase", "SkinVip"};

// The shipped main scene with the special-gift panel, and a gift box standing in a level.
class SpecialGiftTest : public game_test::MainSceneFixture {
protected:
    // Null until Boot, which replaces it. After a second Boot in one test, it is the box of the
    // latest scene.
    engine::GameObject* box = nullptr;

    // A test may end with the panel still open and the time scale at 0, as the failed-ad row does,
    // and that would freeze game time for the next test.
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        LevelInPlay::Reset();
        MainSceneFixture::TearDown();
    }
    // The box is created after the base Boot so that it stands in the new scene. A fatal failure
    // in the base Boot does not stop the caller, which is why tests check HasFatalFailure next.
    void Boot() {
        MainSceneFixture::Boot();
        box = engine::GameObject::Create("GiftBox");
    }
    // A hero walks into the box.
    bool OpenBox(GiftType type) {
        // Raised as a named object because the answer comes back in it: heard is read after the
        // listeners have run.
        GiftBoxOpened opened{box, type};
        engine::EventChannel<GiftBoxOpened>::Raise(opened);
        Frame();
        return opened.heard;
    }
    SpecialGiftPanel* Gift() const { return SpecialGiftPanel::Instance.Get(); }
    // The assertion leaves only this helper, so after a missing button the test itself goes on.
    // The extra frame lets the press take effect.
    void Press(const std::string& path) {
        auto* button = FindComponent<engine::Button>(path);
        ASSERT_NE(button, nullptr) << path;
        button->Press();
        Frame();
    }
    // This only starts the ad. The grant comes later, so callers let time run before they check
    // it.
    void Claim(GiftType type) {
        Press(std::string(kPanel) + "/Box/" + kSubs[int(type)] + "/Claim");
    }
    // With a fill rate of 0 no ad can be served. Call it after Boot and before the claim that
    // should fail.
    void NoAds() {
        engine::SimulatedAdSettings settings;
        settings.fillRate = 0;
        engine::Services::SetAds(std::make_unique<engine::SimulatedAdNetwork>(settings));
    }
};

TEST_F(SpecialGiftTest, AGiftBoxShowsItsGiftAloneWithGameTimeStoppedAndTheCloseComingLate) {
    for (GiftType type : {GiftType::Coin, GiftType::Heart}) {
        SCOPED_TRACE(int(type));
        Boot();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(Gift(), nullptr);
        EXPECT_TRUE(OpenBox(type));
        EXPECT_TRUE(Shown(kPanel));
        // Exactly one child may be visible: for Heart, index 1 is expected shown and 0, 2 and 3
        // hidden.
        for (int i = 0; i < kGiftTypeCount; ++i)
            EXPECT_EQ(Shown(std::string(kPanel) + "/Box/" + kSubs[i]), i == int(type)) << i;
        EXPECT_EQ(engine::Time::TimeScale(), 0);
        EXPECT_EQ(Count(std::string("Mone_FreeGiftInGame_") + kSubs[int(type)]), 1);
        // The close button comes after 2 s although game time stands still.
        EXPECT_FALSE(Shown(std::string(kPanel) + "/Box/Close"));
        // Leaves 0.2 s of margin over the 2 s delay.
        Seconds(2.2);
        EXPECT_TRUE(Shown(std::string(kPanel) + "/Box/Close"));
        Press(std::string(kPanel) + "/Box/Close");
        Seconds(1);
        EXPECT_FALSE(Shown(kPanel));
        EXPECT_EQ(engine::Time::TimeScale(), 1);
        // Closed without a claim: the box stays for another try.
        EXPECT_TRUE(box->ActiveSelf());
    }
}

TEST_F(SpecialGiftTest, EveryWayThePanelGoesLetsGameTimeRunAgain) {
    struct Case {
        const char* how;
        // The lambdas capture nothing, so they convert to this plain function pointer.
        void (*leave)(SpecialGiftPanel&);
    } cases[] = {
        {"closed", [](SpecialGiftPanel& p) { p.Close(); }},
        {"hidden", [](SpecialGiftPanel& p) { p.Hide(); }},
        {"deactivated", [](SpecialGiftPanel& p) { p.Deactive(); }},
        {"switched off", [](SpecialGiftPanel& p) { p.gameObject->SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Boot();
        ASSERT_FALSE(HasFatalFailure());
        Gift()->SetUp(GiftType::Coin);
        Frame();
        ASSERT_EQ(engine::Time::TimeScale(), 0);
        c.leave(*Gift());
        // Checked with no frame in between: leaving must restore the time scale at once, while the
        // panel itself gets a second to disappear.
        EXPECT_EQ(engine::Time::TimeScale(), 1);
        Seconds(1);
        EXPECT_FALSE(Shown(kPanel));
    }
}

TEST_F(SpecialGiftTest, AWatchedAdPaysTheGiftAndTakesTheBoxAFailedOneGrantsNothing) {
    struct Case {
        GiftType type;
        bool ads;
        int coins;
        int hearts;
        const char* success;
    } cases[] = {
        {GiftType::Coin, true, 3000, 0, "Mone_Play_FreeGift_Coin"},
        {GiftType::Heart, true, 0, 3, "Mone_Play_FreeGift_Heart"},
        {GiftType::Coin, false, 0, 0, "Mone_Play_FreeGift_Coin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.type)) + (c.ads ? " ad" : " no ad"));
        Boot();
        ASSERT_FALSE(HasFatalFailure());
        if (!c.ads) NoAds();
        // The three starting values are taken before the box opens and compared as differences,
        // since rows one and three share the Coin event and the coin balance. Row one expects 3000
        // more coins, no more hearts and one more success event.
        int coins = Prefs::GetInt("Coin");
        int hearts = HeartManager::Hearts();
        int successes = Count(c.success);
        OpenBox(c.type);
        Claim(c.type);
        Seconds(14);
        EXPECT_EQ(Prefs::GetInt("Coin") - coins, c.coins);
        EXPECT_EQ(HeartManager::Hearts() - hearts, c.hearts);
        // After a failed ad the panel stays open, the box stays and time stays stopped, so the
        // player can try again.
        EXPECT_EQ(Shown(kPanel), !c.ads);
        EXPECT_EQ(box->ActiveSelf(), !c.ads);
        EXPECT_EQ(Count(c.success) - successes, c.ads ? 1 : 0);
        EXPECT_EQ(engine::Time::TimeScale(), c.ads ? 1 : 0);
    }
}

TEST_F(SpecialGiftTest, ASkinGiftWithNoSkinLeftOffersCoinsOrHeartsAndOneLeftIsGivenWorn) {
    Boot();
    ASSERT_FALSE(HasFatalFailure());
    const ItemList* list = ItemList::Of(nullptr);
    ASSERT_NE(list, nullptr);
    std::vector<int> coinSkins = SkinWardrobe::NotOwned(list, 2);
    // Two are needed so that the loop below awards at least one skin and still leaves coinSkins[0]
    // unowned.
    ASSERT_GE(coinSkins.size(), 2u);
    // All but one owned: that one is offered, and a claim owns and wears it.
    for (size_t i = 1; i < coinSkins.size(); ++i)
        SkinWardrobe::Award(list, coinSkins[i], "test");
    OpenBox(GiftType::SkinPurchase);
    EXPECT_EQ(Gift()->last, int(GiftType::SkinPurchase));
    Claim(GiftType::SkinPurchase);
    Seconds(14);
    EXPECT_TRUE(SkinWardrobe::IsOwned(coinSkins[0]));
    EXPECT_EQ(SkinWardrobe::Worn(list), coinSkins[0]);
    EXPECT_FALSE(box->ActiveSelf());
    // Now every coin skin is owned: the skin gift turns into coins or hearts.
    Boot();
    ASSERT_FALSE(HasFatalFailure());
    list = ItemList::Of(nullptr); // the catalogue of the new scene
    ASSERT_NE(list, nullptr);
    for (int skin : coinSkins)
        SkinWardrobe::Award(list, skin, "test");
    OpenBox(GiftType::SkinPurchase);
    // Either replacement is accepted, and last then picks the child expected to be visible.
    EXPECT_TRUE(Gift()->last == int(GiftType::Coin) || Gift()->last == int(GiftType::Heart))
        << Gift()->last;
    EXPECT_FALSE(Shown(std::string(kPanel) + "/Box/SkinPurchase"));
    EXPECT_TRUE(Shown(std::string(kPanel) + "/Box/" + kSubs[Gift()->last]));
}

TEST_F(SpecialGiftTest, ARandomGiftWaitsTheTimeBetweenPopupsAndNeverRepeatsTheLast) {
    Boot();
    ASSERT_FALSE(HasFatalFailure());
    Prefs::SetInt("TimeBetweenPopup", 90);
    SpecialGiftPanel* gift = Gift();
    // Taken once, with no frame run between steps, so the gaps are exact: 89 s is too short and 90
    // s, the limit itself, is enough.
    double now = engine::Time::Now();
    struct Step {
        double since; // seconds of game time since the last gift
        bool shows;
    } steps[] = {{30, false}, {89, false}, {90, true}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.since);
        gift->lastTime = now - s.since;
        // Set again at each step, so the step that does show a gift has a previous one to avoid.
        gift->last = 1;
        gift->SetUp();
        EXPECT_EQ(Shown(kPanel) || gift->gameObject->ActiveSelf(), s.shows);
        if (s.shows) {
            EXPECT_NE(gift->last, 1);
        }
    }
    // Time stopped under the panel: a random gift asked now waits as well.
    int shown = gift->last;
    gift->SetUp();
    // A new random gift would differ from the last one, so an unchanged value shows that none was
    // picked.
    EXPECT_EQ(gift->last, shown);
}

TEST_F(SpecialGiftTest, WithoutABoxTheEventsTellOpeningTheGameFromComingBack) {
    Boot();
    ASSERT_FALSE(HasFatalFailure());
    struct Case {
        int homes;
        const char* show;
        const char* success;
    } cases[] = {{1, "Mone_OpenGame_Heart", "Mone_OpenGame_Heart_Success"},
                 {2, "Mone_BackPlay_Heart", "Mone_BackPlay_Heart_Success"}};
    for (const Case& c : cases) {
        LevelInPlay::backHomeCount = c.homes;
        EXPECT_EQ(Gift()->ShowEvent(GiftType::Heart), c.show);
        EXPECT_EQ(Gift()->SuccessEvent(GiftType::Heart), c.success);
    }
    // backHomeCount is still 2 here, yet the names switch to the gift-box ones: a box takes
    // precedence over the home count.
    Gift()->SetGiftBox(box);
    EXPECT_EQ(Gift()->ShowEvent(GiftType::SkinVip), "Mone_FreeGiftInGame_TrialSkin");
    EXPECT_EQ(Gift()->SuccessEvent(GiftType::SkinVip), "Mone_Play_FreeGift_TrialSkin");
}

} // namespace
