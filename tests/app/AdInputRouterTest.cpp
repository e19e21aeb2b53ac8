#include "app/AdInputRouter.h"
#include "engine/services/Services.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "support/EngineFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The program's event loop hands the platform's presses and keys to a full-screen ad before
// the game's input sees them.
class AdInputRouterTest : public testing_support::EngineFixture {
protected:
    engine::SimulatedAdNetwork* ads = nullptr;

    void SetUp() override {
        engine::SimulatedAdSettings settings;
        settings.autoClose = false; // the player closes it
        auto owned = std::make_unique<engine::SimulatedAdNetwork>(settings);
        ads = owned.get();
        engine::Services::SetAds(std::move(owned));
    }
    void TearDown() override { engine::Services::Reset(); }

    void ShowInterstitial() {
        ads->Load(engine::AdFormat::Interstitial, "unit");
        Seconds(1);
        ASSERT_TRUE(ads->Show(engine::AdFormat::Interstitial));
        Frame();
    }
    static SDL_Event Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        return e;
    }
    static SDL_Event Click(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
};

TEST_F(AdInputRouterTest, WithoutAnAdNothingIsTaken) {
    SDL_Event escape = Key(SDLK_ESCAPE), click = Click(10, 10);
    EXPECT_FALSE(app::RouteToAd(escape));
    EXPECT_FALSE(app::RouteToAd(click));
}

TEST_F(AdInputRouterTest, PressesAndKeysGoToTheAdAndTheBackKeyClosesIt) {
    ShowInterstitial();
    SDL_Event escape = Key(SDLK_ESCAPE), space = Key(SDLK_SPACE), click = Click(270, 480);
    SDL_Event up{};
    up.type = SDL_MOUSEBUTTONUP;
    // Before its close button shows, everything is taken and the ad stays.
    EXPECT_TRUE(app::RouteToAd(click));
    EXPECT_TRUE(app::RouteToAd(space));
    EXPECT_TRUE(app::RouteToAd(escape));
    EXPECT_TRUE(ads->IsShowing());
    EXPECT_FALSE(app::RouteToAd(up)); // a release passes on: a touch held from before ends
    Seconds(3.5);
    ASSERT_TRUE(ads->CanClose());
    EXPECT_TRUE(app::RouteToAd(escape));
    EXPECT_FALSE(ads->IsShowing());
    EXPECT_FALSE(app::RouteToAd(space));
}

} // namespace
