#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/detail/TextMesh.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// A text on a canvas, laid out in its rectangle: a font by name (see Font.h), a size in canvas
// units, an alignment, wrapping, line spacing and rich-text tags (see RichText.h). Inline
// icons come from `spriteSheet`, or, when it is empty, from the sheet every text shares
// (SetDefaultSpriteSheet: the game's coin, heart and gem icons).
class Text final : public Graphic {
public:
    std::string text;
    std::string font = "Default";
    float fontSize = 36;
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool wrap = true;
    bool richText = true;
    float lineSpacing = 1;
    std::vector<std::shared_ptr<const Sprite>> spriteSheet;

    static void Describe(ComponentTypeBuilder<Text>& b);

    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }

    static void SetDefaultSpriteSheet(std::vector<std::shared_ptr<const Sprite>> sprites);
    static const std::vector<std::shared_ptr<const Sprite>>& DefaultSpriteSheet();

    void Draw(const UIDrawContext& context) override;
    void DrawSkipped(const UIDrawContext& context) override;
    Vector2 PreferredSize() const override;

    // The layout as last drawn (or laid out now for `pixelsPerUnit` screen pixels per unit).
    const TextLayoutResult& Layout(float pixelsPerUnit = 1);

private:
    TextStyle Style() const;
    // Glyphs for the pixels one unit covers vertically on screen.
    void FollowScreen(const Affine2& localToScreen);
    TextMesh mesh;
};

} // namespace engine
