/*
 * Builds meshes from text and draws them, redoing only what changed. Update parses the text into
 * runs, lays them out and writes the result into batches, one per atlas page and one per icon;
 * Draw then recolours the vertices if needed and sends the batches out. Final vertex colours are
 * set in Recolor, so a new colour needs no new layout. Update has to run before Draw and Bounds,
 * which read the batches it left.
 */
#include "engine/ui/detail/TextMesh.h"

#include "engine/render/detail/MeshDraw.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Font metrics plus the sizes of a text's own icons.
class Metrics final : public GlyphMetrics {
public:
    Metrics(const Font& f, const std::vector<std::shared_ptr<const Sprite>>* s)
        : font(f), sprites(s) {}
    float Advance(char32_t c, float size) const override { return font.Advance(c, size); }
    float Kerning(char32_t a, char32_t b, float size) const override {
        return font.Kerning(a, b, size);
    }
    float Ascent(float size) const override { return font.Ascent(size); }
    float Descent(float size) const override { return font.Descent(size); }
    // Scales the icon to the ascent and keeps its proportions: a 64 by 32 sprite with ascent 20
    // advances 40. A missing sprite, or one without height, takes as much width as the ascent.
    float SpriteAdvance(int index, float size) const override {
        const Sprite* s = Get(index);
        if (!s || s->Size().y <= 0) return Ascent(size);
        return Ascent(size) * s->Size().x / s->Size().y;
    }
    const Sprite* Get(int index) const {
        if (!sprites || index < 0 || index >= int(sprites->size())) return nullptr;
        return (*sprites)[size_t(index)].get();
    }

private:
    const Font& font;
    const std::vector<std::shared_ptr<const Sprite>>* sprites;
};

// Update skips its work when this holds, so a setting that affects the layout has to be compared
// here.
bool SameLayout(const TextLayoutSettings& a, const TextLayoutSettings& b) {
    return a.rect == b.rect && a.wrap == b.wrap && a.alignment == b.alignment &&
           a.lineSpacing == b.lineSpacing;
}
} // namespace

// Glyphs of one page share a batch, but an icon gets a new one each time, because Update
// overwrites that batch's indices with the sprite's. Old batches are emptied and reused. The
// reference holds only until the next call, which may grow the vector.
TextMesh::Batch& TextMesh::BatchFor(int page, const Sprite* sprite) {
    for (size_t i = 0; i < usedBatches; ++i)
        if (batches[i].page == page && batches[i].sprite == sprite && !sprite) return batches[i];
    if (usedBatches == batches.size()) batches.emplace_back();
    Batch& b = batches[usedBatches++];
    b.page = page;
    b.sprite = sprite;
    b.mesh.Clear();
    b.tagged.clear();
    b.tagColors.clear();
    return b;
}

void TextMesh::Update(const std::string& text, const TextStyle& style, float pixelsPerUnit) {
    // The scale counts only through its bucket: font size 20 at scale 1.1 and at 1.15 both give
    // 24, so a small zoom does not rebuild the text.
    int bucket = Font::Bucket(style.fontSize * std::max(pixelsPerUnit, 0.0f));
    size_t spriteCount = style.sprites ? style.sprites->size() : 0;
    if (text == builtText && style.font == builtFont && style.fontSize == builtSize &&
        style.richText == builtRich && SameLayout(style.layout, builtLayout) &&
        style.sprites == builtSprites && spriteCount == builtSpriteCount && bucket == builtBucket)
        return;
    builtText = text;
    builtFont = style.font;
    builtSize = style.fontSize;
    builtRich = style.richText;
    builtLayout = style.layout;
    builtSprites = style.sprites;
    builtSpriteCount = spriteCount;
    builtBucket = bucket;
    // Matches no ordinary colour, so the next Recolor runs and fills the new vertices.
    builtColor = {-1, -1, -1, -1};

    if (!font || font->Name() != style.font) font = Font::Get(style.font);
    RichText::Parse(text, style.fontSize, style.richText, runs);
    Metrics metrics(*font, style.sprites);
    TextLayout::Build(runs, metrics, style.layout, layout);

    usedBatches = 0;
    float ppu = std::max(pixelsPerUnit, 1e-6f);
    for (const LaidGlyph& g : layout.glyphs) {
        if (g.sprite >= 0) {
            const Sprite* s = metrics.Get(g.sprite);
            if (!s) continue; // an icon the sheet lacks takes its room and shows nothing
            Batch& b = BatchFor(-1, s);
            // The icon stands on the baseline, as tall as the ascent.
            float h = font->Ascent(g.size), w = g.advance;
            Vector2 size = s->Size(), pivot = s->Pivot();
            Vector2 lo{-pivot.x * size.x, -pivot.y * size.y};
            // Maps the sprite's natural box, whose lower left corner is lo, onto w by h; a side
            // without length scales to 0 instead of being divided by.
            Vector2 k{size.x > 0 ? w / size.x : 0, size.y > 0 ? h / size.y : 0};
            for (const MeshVertex& v : s->NaturalMesh().vertices) {
                b.mesh.vertices.push_back(
                    {{g.x + (v.position.x - lo.x) * k.x, g.baseline + (v.position.y - lo.y) * k.y},
                     v.color,
                     v.uv});
                b.tagged.push_back(2); // keeps its own colours
                b.tagColors.push_back(v.color);
            }
            b.mesh.indices = s->NaturalMesh().indices;
            continue;
        }
        Font::GlyphQuad q;
        if (!font->GetGlyph(g.character, g.size, g.size * ppu, q)) continue;
        Batch& b = BatchFor(q.page, nullptr);
        float x0 = g.x + q.box.x, y0 = g.baseline + q.box.y;
        float x1 = x0 + q.box.width, y1 = y0 + q.box.height;
        // Mesh y runs up and atlas y runs down, so the lower corners take the larger v.
        int i0 = b.mesh.AddVertex({x0, y0}, Color::White(), {q.uv.x, q.uv.YMax()});
        b.mesh.AddVertex({x1, y0}, Color::White(), {q.uv.XMax(), q.uv.YMax()});
        b.mesh.AddVertex({x1, y1}, Color::White(), {q.uv.XMax(), q.uv.y});
        b.mesh.AddVertex({x0, y1}, Color::White(), {q.uv.x, q.uv.y});
        b.mesh.AddQuad(i0, i0 + 1, i0 + 2, i0 + 3);
        for (int k = 0; k < 4; ++k) {
            b.tagged.push_back(g.hasColor ? 1 : 0);
            b.tagColors.push_back(g.color);
        }
    }
}

void TextMesh::Recolor(Color color) {
    if (color == builtColor) return;
    builtColor = color;
    for (size_t i = 0; i < usedBatches; ++i) {
        Batch& b = batches[i];
        for (size_t v = 0; v < b.mesh.vertices.size(); ++v) {
            // Untagged vertices take the text colour; tagged ones and icons keep their own, with
            // only the alpha multiplied: 0.5 under a text alpha of 0.5 gives 0.25.
            Color c = b.tagged[v] == 0 ? color : b.tagColors[v];
            if (b.tagged[v] == 1) c.a = b.tagColors[v].a * color.a;
            if (b.tagged[v] == 2) c.a *= color.a;
            b.mesh.vertices[v].color = c;
        }
    }
}

// The tint is handed on with each draw and leaves the vertices alone, while color is written into
// them when it changes.
void TextMesh::Draw(DrawList& list, const Affine2& toScreen, Color color, Color tint) {
    Recolor(color);
    for (size_t i = 0; i < usedBatches; ++i) {
        Batch& b = batches[i];
        if (b.mesh.Empty()) continue;
        if (b.sprite)
            DrawMesh(list, b.mesh, b.sprite->GetTexture(), toScreen, tint, b.sprite->UvRect());
        else
            DrawMesh(list, b.mesh, Font::PageTexture(b.page), toScreen, tint);
    }
}

Vector2 TextMesh::Measure(const std::string& text, const TextStyle& style) {
    std::shared_ptr<Font> f = Font::Get(style.font);
    std::vector<TextRun> measureRuns;
    RichText::Parse(text, style.fontSize, style.richText, measureRuns);
    TextLayoutSettings settings = style.layout;
    // Without wrapping, the result is the natural size, whatever rect the style has.
    settings.wrap = false;
    settings.rect = {0, 0, 0, 0};
    TextLayoutResult result;
    TextLayout::Build(measureRuns, Metrics(*f, style.sprites), settings, result);
    return {result.width, result.height};
}

bool TextMesh::Bounds(Rect& out) const {
    bool any = false;
    Rect total;
    for (size_t i = 0; i < usedBatches; ++i) {
        Rect r;
        if (!batches[i].mesh.Bounds(r)) continue;
        // The first batch with bounds starts the union; beginning from the default rectangle would
        // pull that into the result.
        if (!any) {
            total = r;
            any = true;
            continue;
        }
        float x0 = std::min(total.x, r.x), y0 = std::min(total.y, r.y);
        float x1 = std::max(total.XMax(), r.XMax()), y1 = std::max(total.YMax(), r.YMax());
        total = {x0, y0, x1 - x0, y1 - y0};
    }
    out = total;
    return any;
}

} // namespace engine
