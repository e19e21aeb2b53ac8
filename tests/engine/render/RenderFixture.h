/*
 * Gives render tests a small offscreen scene and a way to read its pixels. SetUp makes the target
 * and the camera, tests place sprites with AddSprite and run frames, and Pixel reads back the
 * result to compare with an Rgb such as kBackground.
 */
#pragma once

#include "support/EngineFixture.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/detail/RenderAssets.h"

#include <array>
#include <cstdint>
#include <memory>
#include <ostream>

namespace render_testing {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
// Lets a failed check print the colour's numbers.
inline std::ostream& operator<<(std::ostream& o, const Rgb& c) {
    return o << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

constexpr Rgb kBackground{0, 0, 255};

// A headless 540 x 960 target and one camera of size 5 at the origin: 96 pixels a unit, world
// (x, y) at pixel (270 + 96 x, 480 - 96 y); it clears to blue.
class RenderFixture : public testing_support::EngineFixture {
protected:
    engine::RenderSystem* render = nullptr;
    engine::Camera* camera = nullptr;

    // A fixture that overrides this must call it before using the camera or reading pixels.
    void SetUp() override {
        render = engine::RenderSystem::Get(engine);
        ASSERT_TRUE(render->CreateHeadlessTarget(540, 960));
        camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        camera->gameObject->tag = "MainCamera";
        camera->transform->SetPosition({0, 0, -10});
        // The same blue as kBackground; change both together.
        camera->backgroundColor = {0, 0, 1, 1};
    }

    static std::shared_ptr<engine::Sprite> Square(engine::Color fill, float size = 1) {
        engine::VectorSpriteDesc d;
        d.size = {size, size};
        d.fill = fill;
        return engine::Sprite::FromVector(d);
    }

    engine::SpriteRenderer* AddSprite(const char* name, engine::Color fill, engine::Vector3 at,
                                      float size = 1) {
        auto* go = engine::GameObject::Create(name);
        go->transform->SetPosition(at);
        auto* sr = go->AddComponent<engine::SpriteRenderer>();
        sr->sprite = Square(fill, size);
        return sr;
    }

    // Alpha is dropped. A failed read fails the test and returns black, since the buffer starts at
    // zero.
    Rgb Pixel(int x, int y) {
        uint8_t p[4] = {};
        EXPECT_TRUE(render->ReadPixel(x, y, p)) << x << ", " << y;
        return {p[0], p[1], p[2]};
    }
};

} // namespace render_testing
