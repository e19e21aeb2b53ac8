/*
 * Checks when a renderer is told that it came into view or left it. The fixture puts a sprite off
 * screen with a listener that writes its calls to a log; tests move, hide or destroy the sprite,
 * run frames and compare the whole log. Calls are made as part of a frame, so a frame must run
 * between a change and the check of its result. The last tests cover runs with no target or with
 * drawing held back.
 */
#include "RenderFixture.h"

#include "engine/core/Transform.h"

#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Writes what it is told, so a test can read the order of calls.
class VisibilityLog : public Component {
public:
    // Must be set before the sprite is first seen, as both handlers use it unchecked. It points to
    // the fixture's vector, which can still be read after this component is destroyed.
    std::vector<std::string>* log = nullptr;
    bool throwOnVisible = false;
    void OnBecameVisible() override {
        // Written before the throw, so a failing call is still on record.
        log->push_back("visible");
        if (throwOnVisible) throw std::runtime_error("handler failed");
    }
    void OnBecameInvisible() override { log->push_back("invisible"); }
};

class Visibility : public render_testing::RenderFixture {
protected:
    std::vector<std::string> log;
    SpriteRenderer* sprite = nullptr;
    VisibilityLog* listener = nullptr;

    // The base goes first, as it makes the target and the camera. The view reaches 2.8125 units to
    // each side, so x = 20 is far outside.
    void SetUp() override {
        RenderFixture::SetUp();
        sprite = AddSprite("Watched", {1, 0, 0, 1}, {20, 0, 0}); // off screen
        listener = sprite->gameObject->AddComponent<VisibilityLog>();
        listener->log = &log;
    }
    using Log = std::vector<std::string>;
};

TEST_F(Visibility, StartsUnseenWithoutACallAndReportsOnlyTransitions) {
    Frames(3);
    EXPECT_EQ(log, Log{}) << "initially not visible, and no invisible call for it";
    EXPECT_FALSE(sprite->IsVisible());

    sprite->transform->SetPosition({0, 0, 0});
    EXPECT_EQ(log, Log{}) << "reported after rendering, not when moved";
    Frames(3);
    EXPECT_EQ(log, Log{"visible"});
    EXPECT_TRUE(sprite->IsVisible());

    sprite->transform->SetPosition({-20, 0, 0});
    Frames(3);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(log, (Log{"visible", "invisible"}));
    EXPECT_FALSE(sprite->IsVisible());
}

TEST_F(Visibility, PartlyInViewCountsAsSeen) {
    // The view ends at x = 2.8125; a unit square centred at 3.2 pokes in by 0.1125.
    sprite->transform->SetPosition({3.2f, 0, 0});
    Frame();
    EXPECT_EQ(log, Log{"visible"});
    sprite->transform->SetPosition({3.4f, 0, 0});
    Frame();
    // At 3.4 the left edge is at 2.9, just past the view's end.
    EXPECT_EQ(log, (Log{"visible", "invisible"}));
}

TEST_F(Visibility, DeactivatingOrDisablingTheRendererMakesItInvisibleOnce) {
    sprite->transform->SetPosition({0, 0, 0});
    Frame();
    ASSERT_EQ(log, Log{"visible"});

    sprite->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(log, (Log{"visible", "invisible"}));
    sprite->SetEnabled(true);
    Frame();
    EXPECT_EQ(log, (Log{"visible", "invisible", "visible"}));

    // Hiding the object tells it too, so calls always come in pairs.
    sprite->gameObject->SetActive(false);
    Frames(2);
    EXPECT_FALSE(sprite->IsVisible());
    EXPECT_EQ(log, (Log{"visible", "invisible", "visible", "invisible"}));
    sprite->gameObject->SetActive(true);
    Frame();
    EXPECT_EQ(log, (Log{"visible", "invisible", "visible", "invisible", "visible"}));
}

// With the sprite's layer taken out of the mask, the only camera does not count it, though it
// stands in full view. Switching that camera's object off leaves no camera to see it, and the
// sprite is told so.
TEST_F(Visibility, OnlyActiveCamerasThatSeeTheLayerCount) {
    sprite->transform->SetPosition({0, 0, 0});
    camera->cullingMask = ~Layers::Mask(sprite->gameObject->layer);
    Frame();
    EXPECT_EQ(log, Log{});
    camera->cullingMask = Layers::kAll;
    Frame();
    EXPECT_EQ(log, Log{"visible"});
    camera->gameObject->SetActive(false);
    Frame();
    EXPECT_EQ(log, (Log{"visible", "invisible"}));
}

// Alpha 0 changes the drawing, not whether the sprite is in view. The handler's exception must not
// leave the renderer marked as unseen, or the second frame would call it again.
TEST_F(Visibility, TransparentSpritesStillCountAndAFailingHandlerDoesNotStopTheFrame) {
    sprite->color.a = 0;
    listener->throwOnVisible = true;
    sprite->transform->SetPosition({0, 0, 0});
    Frame();
    EXPECT_EQ(log, Log{"visible"});
    Frame();
    EXPECT_EQ(log, Log{"visible"}) << "still seen: no repeated call";
}

TEST_F(Visibility, WorksWithoutADrawingTarget) {
    // Plain engine tests have no target; visibility still follows the screen size.
    render->SetTarget(nullptr);
    sprite->transform->SetPosition({0, 0, 0});
    Frame();
    EXPECT_EQ(log, Log{"visible"});
}

TEST_F(Visibility, FramesNobodyReadsAreCulledButOnlyScreenshotFramesDrawn) {
    // Headless runs: what nobody looks at is not drawn, yet visibility runs as before.
    render->SetDrawOnlyWhenRead(true);
    sprite->transform->SetPosition({0, 0, 0});
    Frame();
    EXPECT_EQ(log, Log{"visible"});
    EXPECT_FALSE(render->LastStats().drawn);
    EXPECT_EQ(render->LastStats().renderers, 1) << "culled as when drawn";
    // Pixel still reads the target here; it just has no red square yet.
    EXPECT_NE(Pixel(270, 480), (render_testing::Rgb{255, 0, 0})) << "no pixels written";

    std::string shot = ::testing::TempDir() + "render-only-when-read.png";
    // Asks for the next frame to be drawn. That frame uses up the request, so DrawsThisFrame is
    // false again after it.
    ASSERT_TRUE(render->RequestScreenshot(shot));
    EXPECT_TRUE(render->DrawsThisFrame());
    Frame();
    EXPECT_TRUE(render->LastStats().drawn);
    EXPECT_EQ(Pixel(270, 480), (render_testing::Rgb{255, 0, 0}));
    EXPECT_EQ(Pixel(10, 10), render_testing::kBackground);
    EXPECT_FALSE(render->DrawsThisFrame()) << "one frame per screenshot";

    sprite->transform->SetPosition({-20, 0, 0});
    Frame();
    EXPECT_FALSE(render->LastStats().drawn);
    EXPECT_EQ(log, (Log{"visible", "invisible"}));
    // The sprite has left, but its red stays, because this frame was culled without being drawn.
    EXPECT_EQ(Pixel(270, 480), (render_testing::Rgb{255, 0, 0})) << "the last drawn frame stays";
}

TEST_F(Visibility, DestroyedWhileVisibleLeavesNoDanglingEntry) {
    sprite->transform->SetPosition({0, 0, 0});
    Frame();
    Destroy(sprite->gameObject);
    Frames(3); // the system must not call into the destroyed renderer
    // Being destroyed while in view brings no "invisible" call, so the log ends at "visible".
    EXPECT_EQ(log, Log{"visible"});
}

} // namespace
