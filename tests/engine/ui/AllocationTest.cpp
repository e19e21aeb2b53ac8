#include "UIFixture.h"

#include "engine/render/RenderSystem.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyBinding.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <atomic>
#include <cstdlib>
#include <new>

// Counts heap allocations while a test asks, for the whole test program.
namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
} // namespace

// Apart, so a debugger can stop here to see who allocates.
__attribute__((noinline)) void CountUiAllocation() {
    allocations.fetch_add(1, std::memory_order_relaxed);
}

void* operator new(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) CountUiAllocation();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
// The library's temporary buffers use these; with a sanitizer's own versions their memory
// would come back through ours below.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (counting.load(std::memory_order_relaxed)) CountUiAllocation();
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return operator new(size, std::nothrow);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

using namespace engine;

namespace {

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
        RectTransform* r = MakeRect("Button", canvas, {0, 0}, {0, 0},
                                    {100.0f + (i % 4) * 250, 300.0f + (i / 4) * 250}, {200, 200});
        auto* image = r->gameObject->AddComponent<Image>();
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

    Input::InjectPointer(1, PointerPhase::Began, {50, 800});
    Frames(30);
    counting = true;
    for (int i = 0; i < 120; ++i) {
        Input::InjectPointer(1, PointerPhase::Moved, {50.0f + i * 3, 800.0f - i});
        Frame();
    }
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    Input::InjectPointer(1, PointerPhase::Ended, {50, 800});
    Frame();
}

} // namespace
