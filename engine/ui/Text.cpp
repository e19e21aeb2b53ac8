/*
 * Copies a text's fields into a TextStyle and keeps one glyph mesh in step with them. Layout, Draw
 * and DrawSkipped each update the mesh from the current fields first, so a changed field needs no
 * notice and shows at the next call. The fallback icon sheet is a single static vector behind
 * SharedSheet, which a text uses while its own sheet is empty.
 */
#include "engine/ui/Text.h"

#include "engine/content/Resources.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {

namespace {
std::vector<std::shared_ptr<const Sprite>>& SharedSheet() {
    static std::vector<std::shared_ptr<const Sprite>> sheet;
    return sheet;
}
} // namespace

void Text::Describe(ComponentTypeBuilder<Text>& b) {
    b.Inherit<Graphic>();
    ENGINE_FIELDS(b, text, font, fontSize, alignment, wrap, richText, lineSpacing, spriteSheet);
}

void Text::SetDefaultSpriteSheet(std::vector<std::shared_ptr<const Sprite>> sprites) {
    SharedSheet() = std::move(sprites);
}

const std::vector<std::shared_ptr<const Sprite>>& Text::DefaultSpriteSheet() {
    return SharedSheet();
}

TextStyle Text::Style() const {
    TextStyle style;
    style.font = font;
    style.fontSize = fontSize;
    style.richText = richText;
    RectTransform* rect = Rect();
    style.layout.rect = rect ? rect->GetRect() : engine::Rect{};
    style.layout.wrap = wrap;
    style.layout.alignment = alignment;
    style.layout.lineSpacing = lineSpacing;
    // A pointer, not a copy: the style is meant for immediate use, while this text and the shared
    // sheet stay unchanged.
    style.sprites = spriteSheet.empty() ? &SharedSheet() : &spriteSheet;
    return style;
}

const TextLayoutResult& Text::Layout(float pixelsPerUnit) {
    mesh.Update(text, Style(), pixelsPerUnit);
    return mesh.Layout();
}

// Uses the length of (c, d), so turning a text keeps its resolution: (0, -2) and (2, 0) both give
// 2.
void Text::FollowScreen(const Affine2& m) {
    // Glyphs are rasterised for the pixels one unit covers vertically on screen.
    float pixelsPerUnit = std::sqrt(m.c * m.c + m.d * m.d);
    mesh.Update(text, Style(), pixelsPerUnit);
}

void Text::DrawSkipped(const UIDrawContext& context) {
    // The font's glyph pages fill in the order texts are drawn: skipping it would lay out
    // the next drawn frame's glyphs differently.
    FollowScreen(context.localToScreen);
}

void Text::Draw(const UIDrawContext& context) {
    const Affine2& m = context.localToScreen;
    // Comes before the alpha test so that a fully transparent text still claims its glyphs in
    // drawing order.
    FollowScreen(m);
    Color tint = stateTint;
    tint.a *= context.groupAlpha;
    if (color.a * tint.a <= 0) return;
    mesh.Draw(context.list, m, color, tint);
}

Vector2 Text::PreferredSize() const {
    return const_cast<TextMesh&>(mesh).Measure(text, Style());
}

} // namespace engine
