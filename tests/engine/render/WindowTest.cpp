/*
 * Checks the window's handling of sizes and SDL events, and the developer overlay that its keys
 * toggle. The window tests open a Window on the engine, feed it hand-made events through
 * HandleEvent, and look at Screen, at the overlay's flags or at the calls logged by a listener.
 * The overlay tests need no window: they switch the overlay directly, run frames on the headless
 * target, and read its text and pixels. Changes to the overlay show up after the next frame.
 */
#include "RenderFixture.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "engine/render/detail/DeveloperOverlay.h"

#include <SDL.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Turns the focus and pause calls into words, so one log shows their order. The log pointer must
// be set before the first event.
class AppEvents : public Component {
public:
    std::vector<std::string>* log = nullptr;
    void OnApplicationFocus(bool focused) override { log->push_back(focused ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override { log->push_back(paused ? "pause" : "resume"); }
};

// Built on the plain engine fixture, as opening a Window here also sets up the surface to draw on.
class WindowTest : public testing_support::EngineFixture {
protected:
    std::vector<std::string> log;

    void SetUp() override { GameObject::Create("Listener")->AddComponent<AppEvents>()->log = &log; }
    // Carries the id of w's own SDL window, so w must have been opened with a real window: a
    // headless one has a null handle.
    static SDL_Event WindowEvent(const Window& w, SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(w.Handle());
        e.window.event = Uint8(id);
        return e;
    }
    static SDL_Event Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        return e;
    }
};

TEST_F(WindowTest, HeadlessDrawsOffscreenAtTheAskedSize) {
    Window window(engine);
    ASSERT_TRUE(window.Open({.width = 360, .height = 640, .headless = true}));
    EXPECT_TRUE(window.IsHeadless());
    // Headless means no SDL window at all; the picture goes to the surface checked below.
    EXPECT_EQ(window.Handle(), nullptr);
    EXPECT_EQ(Screen::Width(), 360);
    EXPECT_EQ(Screen::Height(), 640);
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 360, 640}));
    RenderSystem* render = RenderSystem::Get(engine);
    ASSERT_NE(render->HeadlessSurface(), nullptr);
    EXPECT_EQ(render->HeadlessSurface()->w, 360);
}

TEST_F(WindowTest, WindowedReportsSizeFocusAndMinimisingToTheGame) {
    Window window(engine);
    // Machines without a display cannot open a window, so the test is skipped there, not failed.
    if (!window.Open({.width = 540, .height = 960})) GTEST_SKIP() << "no video driver here";
    EXPECT_FALSE(window.IsHeadless());
    EXPECT_EQ(Screen::Width(), 540);
    EXPECT_EQ(Screen::Height(), 960);
    EXPECT_NEAR(Screen::Ratio(), 0.5625f, 1e-6);

    window.HandleEvent(WindowEvent(window, SDL_WINDOWEVENT_FOCUS_LOST));
    window.HandleEvent(WindowEvent(window, SDL_WINDOWEVENT_FOCUS_LOST)); // no repeat
    window.HandleEvent(WindowEvent(window, SDL_WINDOWEVENT_MINIMIZED));
    window.HandleEvent(WindowEvent(window, SDL_WINDOWEVENT_RESTORED));
    window.HandleEvent(WindowEvent(window, SDL_WINDOWEVENT_FOCUS_GAINED));
    // Five events but four calls: the second loss of focus changes nothing and is not passed on.
    EXPECT_EQ(log, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));

    // A wider window keeps the portrait column, centred between bars.
    SDL_SetWindowSize(window.Handle(), 600, 800);
    // Sent by hand, since the test does not poll SDL's queue.
    window.HandleEvent(WindowEvent(window, SDL_WINDOWEVENT_SIZE_CHANGED));
    // The column keeps 540 : 960, so at 800 high it is 800 x 0.5625 = 450 wide, and (600 - 450) /
    // 2 = 75 is left on each side. The safe area starts at 0 because it is measured from the
    // column, not the window.
    EXPECT_EQ(Screen::Width(), 450);
    EXPECT_EQ(Screen::Height(), 800);
    EXPECT_EQ(Screen::Column(), (Rect{75, 0, 450, 800}));
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 450, 800}));

    EXPECT_FALSE(window.QuitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    window.HandleEvent(quit);
    EXPECT_TRUE(window.QuitRequested());
}

// HandleEvent returns true for a key it has used and false for one it leaves to the game.
TEST_F(WindowTest, F1AndF2ToggleTheDeveloperOverlay) {
    Window window(engine);
    ASSERT_TRUE(window.Open({.headless = true}));
    EXPECT_TRUE(window.HandleEvent(Key(SDLK_F1)));
    DeveloperOverlay* overlay = DeveloperOverlay::Get(engine);
    EXPECT_TRUE(overlay->StatsShown());
    EXPECT_TRUE(window.HandleEvent(Key(SDLK_F2)));
    EXPECT_TRUE(overlay->CollidersShown());
    EXPECT_FALSE(window.HandleEvent(Key(SDLK_a))) << "other keys are input's";
}

class Overlay : public render_testing::RenderFixture {};

TEST_F(Overlay, StatsShowFiguresOfTheFrameInTheTopLeftCorner) {
    AddSprite("Box", {1, 0, 0, 1}, {0, 0, 0});
    DeveloperOverlay* overlay = DeveloperOverlay::Get(engine);
    Frames(2);
    // Nothing is shown in the corner until the overlay is switched on.
    EXPECT_EQ(Pixel(12, 12), render_testing::kBackground);
    overlay->ToggleStats();
    Frames(2);
    std::string text = overlay->StatsText();
    EXPECT_NE(text.find("DRAW CALLS"), std::string::npos) << text;
    EXPECT_NE(text.find("OBJECTS 2"), std::string::npos) << text; // camera and box
    EXPECT_NE(text.find("BODIES -"), std::string::npos) << "no physics counter set: " << text;
    // Dark panel behind light text.
    bool text_pixels = false;
    // Looks for one bright pixel anywhere in the text's area, so the check does not hang on the
    // shape of a letter. The blue background has no red or green and cannot pass for text.
    for (int y = 16; y < 40 && !text_pixels; ++y)
        for (int x = 16; x < 120 && !text_pixels; ++x)
            text_pixels = Pixel(x, y).r > 200 && Pixel(x, y).g > 200;
    EXPECT_TRUE(text_pixels);
    EXPECT_LT(Pixel(10, 10).b, 120) << "the panel darkens the background";

    // From the next frame on, the counter's result replaces the dash.
    overlay->SetBodyCounter([] { return 7; });
    Frame();
    EXPECT_NE(std::string(overlay->StatsText()).find("BODIES 7"), std::string::npos);
}

// The drawer puts a 10 x 10 green square around the world's origin, which the camera maps to pixel
// (270, 480). The call count goes up while colliders are shown and stays at 1 once they are hidden
// again.
TEST_F(Overlay, CollidersAreDrawnByTheInstalledDrawerOnlyWhileShown) {
    DeveloperOverlay* overlay = DeveloperOverlay::Get(engine);
    int calls = 0;
    overlay->SetColliderDrawer([&](const Camera& c, DrawList& list) {
        ++calls;
        Vector2 p = c.WorldToScreenPoint({0, 0, 0});
        list.AddQuad(nullptr, {p.x - 5, p.y - 5, 10, 10}, {0, 255, 0, 255});
    });
    Frame();
    EXPECT_EQ(calls, 0);
    overlay->ToggleColliders();
    Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Pixel(270, 480), (render_testing::Rgb{0, 255, 0}));
    overlay->ToggleColliders();
    Frame();
    EXPECT_EQ(calls, 1);
}

// Neither a body counter nor a collider drawer is set here: with a body in the scene, both come
// from the physics side.
TEST_F(Overlay, F2OutlinesThePhysicsCollidersAndTheStatsCountBodies) {
    auto* box = GameObject::Create("Crate");
    box->AddComponent<Rigidbody2D>();
    box->AddComponent<BoxCollider2D>()->SetSize({2, 2});
    DeveloperOverlay* overlay = DeveloperOverlay::Get(engine);
    overlay->SetStatsShown(true);
    Frame();
    EXPECT_NE(std::string(overlay->StatsText()).find("BODIES 1"), std::string::npos)
        << overlay->StatsText();
    EXPECT_EQ(Pixel(270 + 96, 480), render_testing::kBackground);
    overlay->SetCollidersShown(true);
    Frame();
    // The box's right edge (x = 1 unless it fell a little: a column, not a point).
    render_testing::Rgb edge = Pixel(270 + 96, 480 + 20);
    EXPECT_GT(edge.b, 200);
    EXPECT_GT(edge.g, 100);
    EXPECT_EQ(Pixel(270, 480), render_testing::kBackground) << "an outline, not a fill";
}

} // namespace
