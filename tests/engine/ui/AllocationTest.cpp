/*
 * Guards the rule that a settled UI frame makes no heap allocation. The test builds a canvas that
 * mixes plain and radial images, tagged text, key bindings, running animators and a masked scroll
 * view, then lets it run for a while with a finger down. Counting starts only after that, and
 * covers drawing, animation and pointer routing together.
 */
#include "UIFixture.h"
#include "support/AllocationCounter.h"

#include "engine/render/RenderSystem.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyBinding.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// The clip loops and changes both scale and alpha, so the animated buttons differ from frame to
// frame and cannot settle into a still picture.
const char* kPulse = R"({
  "states": [{"name": "Pulse", "clip": "Pulse"}],
  "clips": [{"name": "Pulse", "length": 1, "loop": true,
    "curves": [{"property": "scale", "keys": [[0, [1, 1, 1]], [0.5, [1.1, 1.1, 1]], [1, [1, 1, 1]]]},
               {"component": "Image", "property": "color.a", "keys": [[0, 1], [1, 0.5]]}]}]
})";

class UiSteadyFrames : public testing_support::UIFixture {};

// A HUD as the game shows it, drawn every frame, with a finger held and sliding over it: once
// warmed up, frames allocate nothing.
TEST_F(UiSteadyFrames, DrawingAndRoutingAllocateNothing) {
    ASSERT_TRUE(RenderSystem::Get()->CreateHeadlessTarget(540, 960));
    Canvas* canvas = MakeCanvas();
    auto controller = AnimatorController::Parse(kPulse, "pulse");
    for (int i = 0; i < 12; ++i) {
        // Four columns and three rows, 250 apart: button 5 is in column 1 of row 1, at (350, 550).
        RectTransform* r = MakeRect("Button", canvas, {0, 0}, {0, 0},
                                    {100.0f + (i % 4) * 250, 300.0f + (i / 4) * 250}, {200, 200});
        auto* image = r->gameObject->AddComponent<Image>();
        // Buttons 1, 4, 7 and 10 get the radial fill; further down, the six even ones get an
        // animator.
        if (i % 3 == 1) {
            image->type = ImageType::Filled;
            image->fillMethod = FillMethod::Radial360;
            image->SetFillAmount(0.4f);
        }
        r->gameObject->AddComponent<Button>();
        r->gameObject->AddComponent<KeyBinding>()->SetKeys({"Space"});
        RectTransform* label = MakeRect("Label", r, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        auto* text = label->gameObject->AddComponent<Text>();
        text->fontSize = 40;
        text->alignment = TextAlignment::MiddleCenter;
        text->SetText("<size=50>Lv.</size><color=#FFCC00>" + std::to_string(i));
        if (i % 2 == 0) {
            auto* animator = r->gameObject->AddComponent<Animator>();
            animator->controller = controller;
        }
    }
    RectTransform* view = MakeRect("View", canvas, {0.5f, 1}, {0.5f, 1}, {0, -300}, {600, 300});
    view->gameObject->AddComponent<Image>();
    view->gameObject->AddComponent<RectMask2D>();
    view->gameObject->AddComponent<ScrollRect>()->content =
        MakeRect("Content", view, {0, 1}, {1, 1}, {0, 0}, {0, 900}, {0.5f, 1});

    // The press comes before the warm-up, so whatever it allocates is not counted.
    Input::InjectPointer(1, PointerPhase::Began, {50, 800});
    Frames(30);
    testing_support::StartCountingAllocations();
    for (int i = 0; i < 120; ++i) {
        // Each frame moves the finger, from (50, 800) to (407, 681) in the last one, so the
        // routing has new work every time.
        Input::InjectPointer(1, PointerPhase::Moved, {50.0f + i * 3, 800.0f - i});
        Frame();
    }
    // Counting stops before the finger is lifted, which leaves the release out of the measurement.
    EXPECT_EQ(testing_support::StopCountingAllocations(), 0);
    Input::InjectPointer(1, PointerPhase::Ended, {50, 800});
    Frame();
}

} // namespace
