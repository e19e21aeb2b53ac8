/*
 * Watches a cart shuttle along its rail, carry a hero, and stay still when its waypoints or speed
 * are unusable. Each test loads its own cart through LoadCart, at the origin, so waypoints and
 * world positions are the same numbers. `index` names the waypoint the cart is heading for, and
 * its change to 0 serves as the sign that the far end has been reached.
 */
#include "game/mechanisms/RailCart.h"
#include "../player/HeroFixture.h"
#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using game::RailCart;

class RailCartTest : public hero_test::HeroFixture {
protected:
    // `fields` is the whole JSON object for the RailCart component; `more` holds further objects
    // of the level, one string each.
    RailCart* LoadCart(const std::string& fields, const std::vector<std::string>& more = {}) {
        std::vector<std::string> objects{
            R"({"prefab": "prefabs/mechanisms/RailCart", "name": "Cart",
                "transform": {"position": [0, 0]}, "fields": {"RailCart": )" +
            fields + "}}"};
        objects.insert(objects.end(), more.begin(), more.end());
        Load(objects, {}, false);
        return FindComponent<RailCart>("Level/Cart");
    }
    float X(RailCart* cart) { return cart->rb2d->Position().x; }
};

TEST_F(RailCartTest, ItWaitsASecondThenShuttlesPausingAtEachEnd) {
    RailCart* cart = LoadCart(R"({"points": [[0, 0], [4, 0]], "index": 1})");
    auto* rail = FindComponent<engine::LineRenderer>("Level/Cart/Rail");
    ASSERT_EQ(rail->PositionCount(), 2);
    EXPECT_FLOAT_EQ(rail->GetPosition(1).x, 4) << "the rail is drawn between the ends";

    Seconds(0.9);
    EXPECT_FLOAT_EQ(X(cart), 0) << "waits 1 s at the start";
    Seconds(0.5);
    // 1.4 s less the 1 s wait leaves 0.4 s of travel, about 1 unit.
    EXPECT_GT(X(cart), 0.3f);
    // 130 x 0.02 = 2.6 units a second: the far end in about 1.5 s more.
    ASSERT_TRUE(FramesUntil([&] { return cart->index == 0; }, 2.5));
    EXPECT_NEAR(X(cart), 4, 0.15f);
    // The cart's own velocity already points back on arrival, while the body's is held at 0 until
    // the pause ends.
    EXPECT_FLOAT_EQ(cart->velocity.x, -2.6f);
    Seconds(0.1);
    EXPECT_NEAR(X(cart), 4, 0.15f) << "stands still during the 0.2 s pause";
    EXPECT_FLOAT_EQ(cart->rb2d->Velocity().x, 0);
    Seconds(0.5);
    // 0.6 s after arrival, less the 0.2 s pause, is 0.4 s of travel: about 1 unit back from 4.
    EXPECT_LT(X(cart), 3.5f) << "then heads back";
    EXPECT_NEAR(cart->rb2d->Velocity().x, -2.6f, 0.01f) << "the velocity written last is kept";
}

TEST_F(RailCartTest, ItCarriesAHeroStandingInIt) {
    RailCart* cart = LoadCart(R"({"points": [[0, 0], [4, 0]], "index": 1})",
                              {hero_test::HeroAt("Hero", 0, 0, 0.6f)});
    // The wait and the trip take about 2.5 s together (1 + 4 / 2.6).
    ASSERT_TRUE(FramesUntil([&] { return cart->index == 0; }, 4));
    EXPECT_NEAR(Hero()->GetPos().x, 4, 0.5f);
    EXPECT_GT(Hero()->GetPos().y, 0.5f) << "rode on top, did not fall through";
}

TEST_F(RailCartTest, FewerThanTwoWaypointsOrNoSpeedLogsAndStaysStill) {
    for (const char* fields : {R"({"points": []})", R"({"points": [[1, 0]]})",
                               R"({"points": [[0, 0], [4, 0]], "speed": 0})"}) {
        SCOPED_TRACE(fields);
        engine::Log::BeginCapture();
        RailCart* cart = LoadCart(fields);
        std::string log = engine::Log::EndCapture();
        EXPECT_NE(log.find("needs two"), std::string::npos) << log;
        // Longer than the 1 s wait at the start, so a cart able to move would have left by now.
        Seconds(2);
        EXPECT_FLOAT_EQ(X(cart), 0);
    }
}

} // namespace
