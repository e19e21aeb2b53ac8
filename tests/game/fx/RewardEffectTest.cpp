/*
 * Sends coin icons from a button to a counter on the canvas and checks how many fly, when they
 * leave and where they land. Each test makes a request with SetUp, steps through the frames and
 * reads the icons that are visible, along with Flying and isActive. A target has to be registered
 * with SetTarget before a request can name it, and a request made while icons are still leaving is
 * dropped. The last test boots the main scene and checks the targets set up there.
 */
#include "../MainSceneFixture.h"
#include "../services/AdsFixture.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/fx/RewardEffect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace game_services_test {
namespace {

using game::RewardEffect;

// The shipped effect on a canvas, with a counter at the top right (target 7) and a button low
// in the middle that the coins are won from.
class RewardEffectTest : public AdsFixture {
public:
    // These members are public because the table of cuts further down reaches them through a
    // reference to this class, which C++ does not allow for protected members from inside a
    // derived test class.
    RewardEffect* effect = nullptr;
    engine::Transform* counter = nullptr;
    engine::Transform* button = nullptr;

    // Uses the same anchor for both corners, which makes the slot a point on the canvas, with at
    // as its offset from there.
    engine::Transform* Slot(const char* name, engine::Vector2 anchor, engine::Vector2 at) {
        auto* go = engine::GameObject::Create(name, canvas->transform);
        auto* rect = go->AddComponent<engine::RectTransform>();
        rect->SetAnchors(anchor, anchor);
        rect->SetAnchoredPosition(at);
        return go->transform;
    }

    void SetUp() override {
        AdsFixture::SetUp();
        engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        engine::GameObject* go = engine::Instantiate(
            engine::Resources::LoadPrefab("prefabs/fx/RewardEffect"), canvas->transform);
        ASSERT_NE(go, nullptr);
        effect = go->GetComponent<RewardEffect>();
        ASSERT_NE(effect, nullptr);
        counter = Slot("Counter", {1, 1}, {-150, -100});
        button = Slot("Button", {0.5f, 0}, {0, 300});
        effect->SetTarget(7, counter);
        Frame();
    }
    // The icons are children of the effect's first child. Those not in flight stay there hidden,
    // so only the active ones are returned.
    std::vector<engine::Transform*> Shown() const {
        std::vector<engine::Transform*> shown;
        for (engine::Transform* icon : effect->transform->Children()[0]->Children())
            if (icon->gameObject->ActiveSelf()) shown.push_back(icon);
        return shown;
    }
    // Runs the fly-in out, noting how many icons took off and how near one came to the counter
    // (canvas units).
    void RunOut(size_t& icons, float& nearest, double seconds = 4) {
        // A set, because an icon is seen again in each frame of its flight but must be counted
        // once.
        std::set<engine::Transform*> seen;
        // Stays at this huge value when no icon flies, so callers should look at the distance only
        // if icons took off.
        nearest = 1e9f;
        for (int f = 0; f < int(seconds * 60); ++f) {
            Frame();
            for (engine::Transform* icon : Shown()) {
                seen.insert(icon);
                nearest = std::min(
                    nearest, engine::Vector3::Distance(icon->Position(), counter->Position()));
            }
        }
        icons = seen.size();
    }
};

// The number of icons follows the amount up to ten: 15 coins fly as 10 icons, 3 as 3, and zero or
// a negative amount as none. Each row must also leave the effect free, or the next request would
// be ignored.
TEST_F(RewardEffectTest, FliesOneIconPerCoinUpToTenAndEachLandsOnItsTarget) {
    struct Case {
        int amount;
        size_t icons;
    } cases[] = {{15, 10}, {10, 10}, {3, 3}, {1, 1}, {0, 0}, {-20, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        effect->SetUp(c.amount, button, false, 7);
        size_t icons = 0;
        float nearest = 0;
        RunOut(icons, nearest);
        EXPECT_EQ(icons, c.icons);
        if (c.icons) {
            EXPECT_LT(nearest, 2);
        }
        EXPECT_TRUE(Shown().empty());
        EXPECT_EQ(effect->Flying(), 0);
        EXPECT_FALSE(effect->isActive);
    }
}

// The amounts differ so that the outcome is clear: 3 icons mean the second request was dropped,
// while 8 or more would mean it had replaced the first or joined it.
TEST_F(RewardEffectTest, ASecondRequestWhileIconsLeaveIsIgnoredNotQueued) {
    effect->SetUp(3, button, false, 7);
    Frame();
    effect->SetUp(8, button, true, 7);
    size_t icons = 0;
    float nearest = 0;
    RunOut(icons, nearest);
    EXPECT_EQ(icons, 3u);
    // Nothing was kept for later, and the effect takes the next request.
    effect->SetUp(2, button, true, 7);
    RunOut(icons, nearest);
    EXPECT_EQ(icons, 2u);
}

// Samples the sky 0.35 s after the icons may start. In quick mode all ten are up at once, while in
// slow mode they leave so far apart that fewer than six are visible together.
TEST_F(RewardEffectTest, IconsLeaveAfterTheDelayAndWithinTheirSpread) {
    struct Case {
        bool quick;
        float delay;
    } cases[] = {{true, 0}, {false, 0}, {true, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "quick " << c.quick << " delay " << c.delay);
        // The row before stops while its icons are still flying, and they would be counted in this
        // one.
        effect->Clean();
        effect->SetUp(10, button, c.quick, 7, c.delay);
        if (c.delay > 0) {
            // For the delay of 0.5 s, nothing may show at 0.4 s. The further 0.1 s then completes
            // the delay, so the sample below is taken at the same point for every row.
            Seconds(c.delay - 0.1);
            EXPECT_TRUE(Shown().empty());
            Seconds(0.1);
        }
        // An icon's flight outlasts the quick spread, not the slow one.
        Seconds(0.35);
        if (c.quick)
            EXPECT_EQ(Shown().size(), 10u);
        else
            EXPECT_LT(Shown().size(), 6u);
    }
}

// The last argument picks the picture from sprites. Index 1 is used because 0, the value other
// rows pass, could not be told from a picture that was never changed.
TEST_F(RewardEffectTest, IconsWearTheAskedPicture) {
    effect->SetUp(2, button, true, 7, 0, 1);
    Seconds(0.4);
    ASSERT_EQ(Shown().size(), 2u);
    for (engine::Transform* icon : Shown())
        EXPECT_EQ(icon->gameObject->GetComponent<engine::Image>()->sprite, effect->sprites[1]);
}

// A bad target or a missing start stops the request, but a bad sprite number does not: the four
// icons still fly with the template's picture. All five rows must log, and none may leave the
// effect marked active.
TEST_F(RewardEffectTest, ARequestWithNowhereToGoIsLoggedAndLeavesTheEffectFree) {
    struct Case {
        const char* what;
        int target;
        bool withStart;
        int sprite;
        size_t icons;
    } cases[] = {
        {"a target nobody set", 5, true, 0, 0},
        {"a target past the list", 40, true, 0, 0},
        {"a negative target", -1, true, 0, 0},
        {"no start", 7, false, 0, 0},
        {"a sprite past the list: the template's picture", 7, true, 9, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Log::BeginCapture();
        effect->SetUp(4, c.withStart ? button : nullptr, true, c.target, 0, c.sprite);
        size_t icons = 0;
        float nearest = 0;
        RunOut(icons, nearest, 2);
        EXPECT_EQ(icons, c.icons);
        EXPECT_NE(engine::Log::EndCapture().find("RewardEffect"), std::string::npos);
        EXPECT_FALSE(effect->isActive);
    }
}

// However a fly-in is cut short, its icons go and the next request flies.
TEST_F(RewardEffectTest, AFlyInCutShortHidesItsIconsAndFreesTheEffect) {
    struct Case {
        const char* how;
        // Takes the whole fixture and not just the effect, because one way of cutting the flight
        // destroys the counter.
        std::function<void(RewardEffectTest&)> cut;
    } cases[] = {
        {"cleaned", [](RewardEffectTest& t) { t.effect->Clean(); }},
        {"the effect hidden and shown",
         [](RewardEffectTest& t) {
             t.effect->gameObject->SetActive(false);
             t.effect->gameObject->SetActive(true);
         }},
        {"its counter destroyed",
         [](RewardEffectTest& t) {
             engine::Destroy(t.counter->gameObject);
             // Cleared so that the loop below can tell the counter is gone and build a new one.
             t.counter = nullptr;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Slow mode spreads the departures, so the cut comes while some icons are flying and
        // others have yet to leave.
        effect->SetUp(10, button, false, 7);
        Seconds(0.3);
        ASSERT_FALSE(Shown().empty());
        c.cut(*this);
        Seconds(1.5);
        EXPECT_TRUE(Shown().empty());
        EXPECT_EQ(effect->Flying(), 0);
        EXPECT_FALSE(effect->isActive);
        if (!counter) counter = Slot("Counter", {1, 1}, {-150, -100});
        // Registered again for every row, since one of them has just replaced the counter and the
        // old target no longer exists.
        effect->SetTarget(7, counter);
        effect->SetUp(2, button, true, 7);
        Seconds(0.3);
        EXPECT_EQ(Shown().size(), 2u);
        // Lets the two icons land, so the next row starts with a free effect and its request is
        // not dropped.
        Seconds(2);
    }
}

// In the shipped scene the menus' rewards land on the home screen's counters.
class RewardEffectInSceneTest : public game_test::MainSceneFixture {};

// Targets are positions in a list, so a changed order in the scene would send rewards to the wrong
// counter without any error. Only target 3 leads to the gems, and the other targets listed lead to
// the coins.
TEST_F(RewardEffectInSceneTest, TheMenusTargetsAreTheHomeCounters) {
    Boot();
    RewardEffect* effect = RewardEffect::Instance.Get();
    ASSERT_NE(effect, nullptr);
    struct Case {
        int target;
        const char* counter;
    } cases[] = {{0, "CoinCounter"}, {1, "CoinCounter"}, {3, "GemCounter"},
                 {4, "CoinCounter"}, {5, "CoinCounter"}, {6, "CoinCounter"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // Checked first, as the line below indexes the list directly.
        ASSERT_LT(size_t(c.target), effect->targets.size());
        EXPECT_EQ(effect->targets[size_t(c.target)].Get(),
                  Find(std::string("Canvas/Menu/Home/") + c.counter + "/Icon")->transform);
    }
    // From the Play button, the icons come down on the coin counter.
    engine::Transform* coin = Find("Canvas/Menu/Home/CoinCounter/Icon")->transform;
    effect->SetUp(15, Find("Canvas/Menu/Home/Play")->transform, true, 5);
    float nearest = 1e9f;
    // 180 frames are three seconds at 60 frames a second, by which time every icon must have
    // landed.
    for (int f = 0; f < 180; ++f) {
        Frame();
        for (engine::Transform* icon : effect->transform->Children()[0]->Children())
            if (icon->gameObject->ActiveSelf())
                nearest = std::min(nearest,
                                   engine::Vector3::Distance(icon->Position(), coin->Position()));
    }
    EXPECT_LT(nearest, 2);
    EXPECT_EQ(effect->Flying(), 0);
}

} // namespace
} // namespace game_services_test
