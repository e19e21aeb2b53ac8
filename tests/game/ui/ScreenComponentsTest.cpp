/*
 * Tests small screen components one at a time on the fixture's bare canvas: a pulsing badge, a
 * full-screen fade, the level backdrop, the safe-area inset and a part that toggles its object.
 * Each test builds its objects by hand, steps frames or seconds, and reads the resulting scale,
 * colour, sprite or offsets. Values set on Time, Screen or LevelInPlay are put in place before the
 * frames that depend on them.
 */
#include "PanelFixture.h"

#include "engine/core/Mathf.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/ui/BackGroundManager.h"
#include "game/ui/Fader.h"
#include "game/ui/NoticeIcon.h"
#include "game/ui/SafeAreaHandler.h"
#include "game/ui/SubPanel.h"

#include <cmath>

using namespace engine;

namespace {

class ScreenComponentsTest : public game_ui_test::PanelFixture {};

TEST_F(ScreenComponentsTest, NoticeIconPulsesEveryFortyFramesOneFrameBehind) {
    auto* badge = GameObject::Create("Badge", canvas->transform);
    badge->AddComponent<game::NoticeIcon>();
    std::vector<float> seen;
    // Two whole pulses of 40 frames and two frames more, so that indices 1, 41 and 81 all exist
    // for the comparison below.
    for (int i = 0; i < 82; ++i) {
        Frame();
        seen.push_back(badge->transform->LocalScale().x);
        EXPECT_EQ(badge->transform->LocalScale().z, 1.0f);
    }
    // Frame n (from 0) shows sin(a) for the a of frame n - 1.
    for (int n : {1, 2, 11, 21, 31}) {
        // The angle grows by pi/20 a frame, so a turn takes 40 frames. n = 11 gives pi/2 and the
        // peak 1 + 1/14, n = 21 gives pi and scale 1 again, n = 31 gives 3pi/2 and the low point 1
        // - 1/14.
        float a = float(n - 1) * Mathf::Pi / 20;
        EXPECT_NEAR(seen[size_t(n)], 1 + std::sin(a) / 14, 1e-5f) << n;
    }
    EXPECT_NEAR(seen[11], 1 + 1.0f / 14, 1e-5f) << "the peak";
    EXPECT_NEAR(seen[41], seen[1], 1e-5f);
    EXPECT_NEAR(seen[81], seen[41], 1e-5f);
}

TEST_F(ScreenComponentsTest, FaderCoversHoldsAndUncoversEvenOverAFrozenGame) {
    for (bool frozen : {false, true}) {
        SCOPED_TRACE(frozen);
        Time::SetTimeScale(frozen ? 0.0f : 1.0f);
        auto* go = GameObject::Create("Fader", canvas->transform);
        auto* image = go->AddComponent<Image>();
        image->color = Color::Black();
        auto* fader = go->AddComponent<game::Fader>();
        Frame();
        EXPECT_EQ(game::Fader::Instance.Get(), fader);
        // The image was added black and enabled; the first frame must leave it clear and off, or
        // it would hide the screen before any fade.
        EXPECT_FALSE(image->Enabled());
        EXPECT_EQ(image->color.a, 0);

        fader->Fade();
        EXPECT_TRUE(image->Enabled());
        EXPECT_TRUE(fader->isFading);
        float last = -1;
        int rising = 0;
        // The limit of 100 ends the loop if the fader never fills, so a broken fade fails the
        // count below and does not hang.
        while (!fader->isFull && rising < 100) {
            EXPECT_GE(image->color.a, last);
            last = image->color.a;
            Frame();
            ++rising;
        }
        // pi/2 is 12.5 steps of pi/25, so twelve steps fall short and the thirteenth reaches full
        // cover.
        EXPECT_EQ(rising, 13) << "sin(a) for a = 0 .. pi/2 in steps of pi/25";
        EXPECT_EQ(image->color.a, 1);
        fader->Fade(); // ignored while fading
        Seconds(0.05);
        EXPECT_TRUE(fader->isFull);
        // The cover is still full after 0.05 s and must have begun to lift by 0.15 s.
        Seconds(0.1);
        EXPECT_FALSE(fader->isFull);
        EXPECT_LT(image->color.a, 1);
        Frames(14);
        EXPECT_FALSE(fader->isFading);
        EXPECT_EQ(image->color.a, 0);
        EXPECT_FALSE(image->Enabled());
        Destroy(go);
        Frame();
    }
}

TEST_F(ScreenComponentsTest, BackdropChangesEveryTenLevelsAndCycles) {
    auto* go = GameObject::Create("Backdrop");
    // The object stays inactive while its layers and lists are filled in, because switching it on
    // is what picks the backdrop.
    go->SetActive(false);
    auto* manager = go->AddComponent<game::BackGroundManager>();
    auto layer = [&](const char* name) {
        return GameObject::Create(name, go->transform)->AddComponent<SpriteRenderer>();
    };
    SpriteRenderer* back = layer("Back");
    SpriteRenderer* light = layer("Light");
    SpriteRenderer* light2 = layer("Light2");
    manager->backGroundImg = back;
    manager->backLightImg = light;
    manager->backLight2Img = light2;
    std::vector<std::shared_ptr<const Sprite>> sprites;
    for (int i = 0; i < 4; ++i) {
        VectorSpriteDesc desc;
        desc.size = {float(i + 1), 1};
        sprites.push_back(Sprite::FromVector(desc, "backdrop " + std::to_string(i)));
    }
    manager->backGroundSprites = sprites;
    manager->backLightSprites = sprites;
    manager->backLight2Sprites = sprites;

    // The index is (level - 1) / 10, wrapped at four sprites: level 40 gives 39 / 10 = 3, level 41
    // gives 4, which wraps to 0.
    struct Case {
        int level, index;
    } cases[] = {{1, 0}, {10, 0}, {11, 1}, {25, 2}, {40, 3}, {41, 0}, {50, 0}, {51, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(manager->IndexFor(c.level), c.index) << c.level;

    game::LevelInPlay::level = 33;
    go->SetActive(true);
    Frame();
    EXPECT_EQ(back->sprite, sprites[3]) << "set up for the current level before the first frame";
    EXPECT_EQ(light->sprite, sprites[3]);
    EXPECT_EQ(light2->sprite, sprites[3]);

    // With one sprite left the list has no index 2, so this layer keeps what it showed while the
    // others change.
    manager->backLight2Sprites.resize(1);
    manager->Set(2);
    EXPECT_EQ(back->sprite, sprites[2]);
    EXPECT_EQ(light2->sprite, sprites[3]) << "a short list keeps its layer";

    // No backdrops: nothing changes, nothing breaks.
    manager->backGroundSprites.clear();
    manager->backLightSprites.clear();
    manager->backLight2Sprites.clear();
    manager->SetUp();
    EXPECT_EQ(back->sprite, sprites[2]);
}

TEST_F(ScreenComponentsTest, SafeAreaInsetsBothSidesByTheNotch) {
    Screen::Set(540, 960);
    Screen::SetSafeArea({30, 40, 500, 900}); // notch 30 px on the left, 10 on the right
    auto* go = GameObject::Create("Safe", canvas->transform);
    auto* rect = go->AddComponent<RectTransform>();
    // Stretched over its parent with no size delta, the rect starts with all offsets at zero, so
    // what is read later was set by the handler.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    go->AddComponent<game::SafeAreaHandler>();
    Frame();
    // The canvas is 1080 wide on a 540-pixel screen: 30 px are 60 canvas units.
    EXPECT_NEAR(rect->OffsetMin().x, 60, 1e-3f);
    // The right side has only 10 px of its own (540 - 530) but takes the larger left inset. The
    // vertical margins of 40 and 20 px are left alone.
    EXPECT_NEAR(rect->OffsetMax().x, -60, 1e-3f);
    EXPECT_NEAR(rect->OffsetMin().y, 0, 1e-3f);
    EXPECT_NEAR(rect->OffsetMax().y, 0, 1e-3f);
}

TEST_F(ScreenComponentsTest, SubPanelShowsAndHidesItsObject) {
    auto* go = GameObject::Create("Variant", canvas->transform);
    auto* part = go->AddComponent<game::SubPanel>();
    part->SetActive(false);
    EXPECT_FALSE(go->ActiveSelf());
    part->SetActive(true);
    EXPECT_TRUE(go->ActiveSelf());
}

} // namespace
