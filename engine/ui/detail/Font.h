#pragma once

#include "engine/render/Rect.h"
#include "engine/ui/TextLayout.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture;
class FontFace;

// A font by name, as texts name it: one or more font files tried in order for each character,
// so one font covers English, Vietnamese (Latin with stacked accents) and Korean Hangul.
// Fonts are listed in content/fonts/fonts.json:
//   {"fonts": [{"name": "Default", "files": ["DejaVuSans.ttf", "NanumGothic.ttf"]}]}
// A file is looked for in content/fonts, then in the system's font folders. "Default" exists
// without the list. An unknown name is logged once and reads as "Default".
//
// Sizes are in the text's own units; glyph images are rasterised on demand at a size bucket
// near the pixels they cover on screen, kept in shared atlas pages, and never re-rendered for
// the same character and bucket.
class Font final : public GlyphMetrics {
public:
    static std::shared_ptr<Font> Get(const std::string& name);
    // Forgets every font and glyph (tests; reloading content).
    static void ClearAll();

    const std::string& Name() const { return name; }
    bool Valid() const { return !faces.empty(); }

    float Advance(char32_t c, float size) const override;
    float Kerning(char32_t a, char32_t b, float size) const override;
    float Ascent(float size) const override;
    float Descent(float size) const override;
    // Whether some file of the font has the character.
    bool Covers(char32_t c) const;

    // A glyph's image for drawing at `pixelSize` screen pixels (the bucket is chosen here):
    // its atlas page, and where it sits relative to the pen on the baseline, in the text's
    // units for `size`, y up. False for glyphs with no ink (spaces).
    struct GlyphQuad {
        int page = -1;
        Rect uv;
        Rect box; // x from the pen, y from the baseline
    };
    bool GetGlyph(char32_t c, float size, float pixelSize, GlyphQuad& out);
    // An atlas page's texture, with the glyphs added since it was last sent.
    static const Texture* PageTexture(int page);
    // The raster size used for `pixels` on screen.
    static int Bucket(float pixels);

    explicit Font(std::string name);
    ~Font() override;

private:
    FontFace* FaceFor(char32_t c) const;

    std::string name;
    std::vector<FontFace*> faces; // shared, owned by the library
};

} // namespace engine
