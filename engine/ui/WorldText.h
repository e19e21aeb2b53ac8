#pragma once

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/detail/TextMesh.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// A text in the world (a floating "-1" over a hero), drawn by the cameras among the sprites
// by sorting layer and order. Sizes are world units; `width` above 0 wraps the text to that
// many units, and the pivot says which point of the text's box sits at the object's position.
class WorldText final : public Renderer {
public:
    std::string text;
    std::string font = "Default";
    float fontSize = 0.5f;
    Color color = Color::White();
    TextAlignment alignment = TextAlignment::MiddleCenter;
    float width = 0;
    float lineSpacing = 1;
    bool richText = true;
    std::vector<std::shared_ptr<const Sprite>> spriteSheet;

    static void Describe(ComponentTypeBuilder<WorldText>& b);

    void SetText(std::string value) { text = std::move(value); }
    float Alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

    bool Prepare(Rect& worldBounds) override;
    void Draw(const DrawContext& context) override;
    void DrawSkipped(const DrawContext& context) override;

    const TextLayoutResult& Layout() const { return mesh.Layout(); }

private:
    TextStyle Style() const;
    // Rebuilds the glyphs for the camera's pixels per unit when that changed; the pose on screen.
    Affine2 FollowCamera(const DrawContext& context);
    TextMesh mesh;
    float lastPixelsPerUnit = 100;
};

} // namespace engine
