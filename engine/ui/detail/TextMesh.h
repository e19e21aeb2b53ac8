#pragma once

#include "engine/core/Color.h"
#include "engine/render/Affine2.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/detail/Font.h"
#include "engine/ui/detail/RichText.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class DrawList;

// What a text looks like, as the components that draw text (UI texts and world texts) set it.
struct TextStyle {
    std::string font = "Default";
    float fontSize = 36;
    bool richText = true;
    TextLayoutSettings layout;
    // Icons for <sprite=N>.
    const std::vector<std::shared_ptr<const Sprite>>* sprites = nullptr;
};

// A text laid out and turned into triangles, kept between frames: the layout is redone only
// when the text, its style, its rectangle or its size on screen changes, and the colours only
// when the colour changes. Colour tags set their glyphs' colour (keeping the text's alpha);
// the rest take the text's colour.
class TextMesh {
public:
    // Brings the mesh up to date for drawing at `pixelsPerUnit` screen pixels per text unit.
    void Update(const std::string& text, const TextStyle& style, float pixelsPerUnit);
    void Draw(DrawList& list, const Affine2& toScreen, Color color, Color tint);

    const TextLayoutResult& Layout() const { return layout; }
    // The extent of the text without wrapping, for preferred sizes.
    Vector2 Measure(const std::string& text, const TextStyle& style);
    // Bounds of the glyphs in local units; false when empty.
    bool Bounds(Rect& out) const;

private:
    struct Batch {
        int page = -1;                  // atlas page, or
        const Sprite* sprite = nullptr; // an inline icon
        Mesh mesh;
        std::vector<int> tagged; // per vertex: 1 when a colour tag set it
        std::vector<Color> tagColors;
    };
    Batch& BatchFor(int page, const Sprite* sprite);
    void Recolor(Color color);

    std::shared_ptr<Font> font;
    std::vector<TextRun> runs;
    TextLayoutResult layout;
    std::vector<Batch> batches;
    size_t usedBatches = 0;

    // What the current mesh was built from.
    std::string builtText;
    std::string builtFont;
    float builtSize = -1;
    bool builtRich = false;
    TextLayoutSettings builtLayout;
    const void* builtSprites = nullptr;
    size_t builtSpriteCount = 0;
    int builtBucket = -1;
    Color builtColor{-1, -1, -1, -1};
};

} // namespace engine
