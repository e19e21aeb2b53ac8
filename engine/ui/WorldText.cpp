/*
 * Builds a text's glyph mesh in world space and draws it through a camera. Prepare reports the
 * bounds using the scale remembered from an earlier draw, and Draw or DrawSkipped then corrects
 * that scale for the camera at hand. The mesh and `lastPixelsPerUnit` carry over between frames.
 */
#include "engine/ui/WorldText.h"

#include "engine/content/Resources.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace engine {

void WorldText::Describe(ComponentTypeBuilder<WorldText>& b) {
    b.Inherit<Renderer>();
    ENGINE_FIELDS(b, text, font, fontSize, color, alignment, width, lineSpacing, richText,
                  spriteSheet);
}

TextStyle WorldText::Style() const {
    TextStyle style;
    style.font = font;
    style.fontSize = fontSize;
    style.richText = richText;
    // A zero-size box at the origin: the alignment decides which way the text grows.
    style.layout.rect = {0, 0, width > 0 ? width : 0, 0};
    // Centres the wrapping box on the object: a width of 4 spans -2 to 2.
    if (width > 0) style.layout.rect.x = -width * 0.5f;
    style.layout.wrap = width > 0;
    style.layout.alignment = alignment;
    style.layout.lineSpacing = lineSpacing;
    style.sprites = spriteSheet.empty() ? &Text::DefaultSpriteSheet() : &spriteSheet;
    return style;
}

// Returns false for a text with nothing to show, leaving `worldBounds` unset.
bool WorldText::Prepare(Rect& worldBounds) {
    if (text.empty() || color.a <= 0) return false;
    mesh.Update(text, Style(), lastPixelsPerUnit);
    Rect local;
    if (!mesh.Bounds(local)) return false;
    worldBounds = WorldBoundsOf(local);
    return true;
}

Affine2 WorldText::FollowCamera(const DrawContext& context) {
    Affine2 toScreen = context.worldToScreen * LocalToWorld();
    float pixelsPerUnit = std::sqrt(toScreen.c * toScreen.c + toScreen.d * toScreen.d);
    // The margin keeps rounding noise in the matrix from rebuilding the mesh. Field changes are
    // picked up by Prepare.
    if (std::fabs(pixelsPerUnit - lastPixelsPerUnit) > 1e-3f) {
        lastPixelsPerUnit = pixelsPerUnit;
        mesh.Update(text, Style(), pixelsPerUnit);
    }
    return toScreen;
}

void WorldText::DrawSkipped(const DrawContext& context) {
    // The glyphs' size, and so the bounds the next frame culls with, follow the camera.
    FollowCamera(context);
}

void WorldText::Draw(const DrawContext& context) {
    Affine2 toScreen = FollowCamera(context);
    Color tint = EffectiveMaterial().color * context.light;
    mesh.Draw(context.list, toScreen, color, tint);
}

} // namespace engine
