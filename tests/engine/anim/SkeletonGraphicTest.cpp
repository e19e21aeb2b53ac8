#include "support/EngineFixture.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/Tweens.h"
#include "engine/anim/detail/SkeletonLibrary.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

using engine::GameObject;
using engine::SkeletonGraphic;

namespace {

// A 540 x 960 headless screen under an overlay canvas of 1080 x 1920 units (half a pixel a
// unit), and the sample hero standing at the canvas's centre.
class SkeletonGraphicTest : public testing_support::EngineFixture {
protected:
    engine::RenderSystem* render = nullptr;
    engine::CanvasGroup* group = nullptr;
    SkeletonGraphic* hero = nullptr;

    void SetUp() override {
        engine::Resources::SetRoot(TWINEXIT_CONTENT_DIR);
        // Made now: a system first asked for inside a frame joins the engine's system list
        // while the engine walks it.
        engine::InputSystem::Current();
        render = engine::RenderSystem::Get(engine);
        ASSERT_TRUE(render->CreateHeadlessTarget(540, 960));
        auto* canvas = GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
        group = canvas->gameObject->AddComponent<engine::CanvasGroup>();
        GameObject* go = GameObject::Create("Hero", canvas->transform);
        go->AddComponent<engine::RectTransform>();
        hero = go->AddComponent<SkeletonGraphic>();
        hero->SetSkeletonData(engine::SkeletonLibrary::Load("skeletons/hero.json"));
        hero->animationName = "idle";
    }
    std::array<int, 4> Pixel(int x, int y) {
        uint8_t p[4] = {};
        EXPECT_TRUE(render->ReadPixel(x, y, p));
        return {p[0], p[1], p[2], p[3]};
    }
    // The body, beside the front arm: 66 file units up and 10 back, at half a pixel a unit.
    std::array<int, 4> Body() { return Pixel(270 - 5, 480 - 33); }
};

} // namespace

TEST_F(SkeletonGraphicTest, DrawsOnTheCanvasInFileUnits) {
    Frames(2);
    auto body = Body();
    EXPECT_GT(body[0], 150) << body[0] << "," << body[1] << "," << body[2];
    EXPECT_LT(body[2], 100);
    // The head's top sits 46 + 44 + 33 file units up: above it, nothing.
    auto above = Pixel(270, 480 - 70);
    EXPECT_LT(above[0], 100);
    if (const char* dir = std::getenv("TWINEXIT_ANIM_SHOTS"))
        render->SaveScreenshot(std::string(dir) + "/canvas.png");
}

TEST_F(SkeletonGraphicTest, KeepsPlayingOnAPausedPanelAndFadesWithItsGroup) {
    Frame();
    ASSERT_EQ(hero->CurrentAnimationName(), "idle");
    engine::Time::SetTimeScale(0);
    Frames(30);
    EXPECT_NEAR(hero->GetState()->Current()->trackTime, 0.5, 1e-4);

    // Fades by tween at time scale 0: unscaled, as a paused panel needs.
    engine::Tweens* tweens = engine::Tweens::Get(engine);
    tweens->Fade(group, 0, 0.5f).SetUnscaled();
    tweens->Fade(hero, 0.5f, 0.5f).SetUnscaled();
    Frames(30);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_FLOAT_EQ(hero->color.a, 0.5f);
    auto body = Body();
    EXPECT_LT(body[0], 50); // the background shows through
    engine::Time::SetTimeScale(1);
}
