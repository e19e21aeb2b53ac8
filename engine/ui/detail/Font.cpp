/*
 * Finds fonts by name, measures characters and packs their rasterised images into shared atlas
 * pages. Get turns a name into a list of open faces; one process-wide Library owns the faces,
 * pages and glyph images, and a Font only points at its faces. Metrics are read at one reference
 * size and scaled, while images are rendered at size buckets, so both paths set the face's size
 * before using it. For drawing, GetGlyph comes first, since it may add to a page, and PageTexture
 * then uploads what changed.
 */
#include "engine/ui/detail/Font.h"

#include "engine/content/JsonReader.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <unordered_map>

namespace engine {

namespace {
// Metrics are read at one size and scaled: layout then does not depend on the raster.
constexpr int kReferenceSize = 64;
constexpr int kPageSize = 1024;
// Must stay in ascending order, since Font::Bucket takes the first entry that is large enough.
constexpr int kBuckets[] = {8,  10, 12, 14, 16, 18, 20,  24,  28,  32,  36,  40,  44,
                            48, 56, 64, 72, 80, 96, 112, 128, 144, 160, 192, 224, 256};

const char* const kSystemFolders[] = {
    "/usr/share/fonts/truetype/dejavu",
    "/usr/share/fonts/truetype/nanum",
    "/usr/share/fonts/truetype",
    "/usr/share/fonts",
};
} // namespace

// One font file, opened once and shared by every font that lists it.
class FontFace {
public:
    TTF_Font* font = nullptr;
    int id = 0;
    float ascent = 0, descent = 0; // at kReferenceSize
    // The size the face is set to now. Fonts sharing the face share this too, so code that reads
    // metrics or renders calls SetSize first.
    int currentSize = kReferenceSize;
    mutable std::unordered_map<char32_t, float> advances;

    void SetSize(int size) {
        if (size != currentSize && TTF_SetFontSize(font, size) == 0) currentSize = size;
    }
    bool Has(char32_t c) const { return TTF_GlyphIsProvided32(font, Uint32(c)) != 0; }
    // Measured once per character, then scaled by Font::Advance: 32 at the reference size 64
    // becomes 32 * 20 / 64 = 10 units for text of size 20. A failed measurement is remembered as
    // 0.
    float AdvanceAtReference(char32_t c) {
        auto it = advances.find(c);
        if (it != advances.end()) return it->second;
        SetSize(kReferenceSize);
        int advance = 0;
        if (TTF_GlyphMetrics32(font, Uint32(c), nullptr, nullptr, nullptr, nullptr, &advance) != 0)
            advance = 0;
        advances.emplace(c, float(advance));
        return float(advance);
    }
};

namespace {
struct AtlasGlyph {
    int page = -1;
    Rect uv;
    float left = 0, top = 0, width = 0, height = 0; // pixels at the bucket, y up from baseline
};

// The surface is kept after an upload because later glyphs are drawn into it and the texture is
// updated from it.
struct AtlasPage {
    SDL_Surface* surface = nullptr;
    std::shared_ptr<Texture> texture;
    int shelfY = 0, shelfHeight = 0, penX = 0;
    bool dirty = false;
};

// Everything fonts share: TTF itself, the open files, the atlas and the fonts by name.
struct Library {
    bool ttfReady = false;
    std::map<std::string, std::unique_ptr<FontFace>> faces; // by file
    std::map<std::string, std::shared_ptr<Font>> fonts;
    std::map<std::string, std::vector<std::string>> lists; // font name -> files
    bool listsRead = false;
    std::vector<AtlasPage> pages;
    std::unordered_map<uint64_t, AtlasGlyph> glyphs;
    std::vector<std::string> warned;

    ~Library() { Clear(); }

    // Glyphs, pages and faces have to go together: a glyph names its page by index and its face by
    // id, and ids start again at 1 once faces is empty.
    void Clear() {
        fonts.clear();
        for (auto& [file, face] : faces)
            if (face->font) TTF_CloseFont(face->font);
        faces.clear();
        for (AtlasPage& p : pages)
            SDL_FreeSurface(p.surface);
        pages.clear();
        glyphs.clear();
        lists.clear();
        listsRead = false;
    }

    bool Ready() {
        if (!ttfReady) {
            if (TTF_WasInit() == 0 && TTF_Init() != 0) {
                Log::Error("Font: the font library did not start: ", TTF_GetError());
                return false;
            }
            ttfReady = true;
        }
        return true;
    }

    void ReadLists() {
        if (listsRead) return;
        listsRead = true;
        // Stored before the file is read, so the early returns below still leave a Default; an
        // entry of that name in the file replaces it.
        lists["Default"] = {"DejaVuSans.ttf", "NanumGothic.ttf"};
        std::string file = Resources::FullPath("fonts/fonts.json");
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) return;
        std::string text;
        if (!Resources::ReadText("fonts/fonts.json", text)) return;
        json::Document doc;
        if (!doc.Parse(text, "fonts/fonts.json")) return;
        json::Reader fonts = doc.Root()["fonts"];
        if (!fonts.IsArray()) {
            fonts.Error("should be a list of fonts; using the default font");
            return;
        }
        for (int i = 0; i < fonts.Size(); ++i) {
            json::Reader entry = fonts.At(i);
            if (!entry["name"].IsText() || !entry["files"].IsArray()) {
                entry.Error("a font lacks \"name\" or \"files\"; left out");
                continue;
            }
            std::vector<std::string> files;
            json::Reader list = entry["files"];
            for (int k = 0; k < list.Size(); ++k)
                if (list.At(k).IsText()) files.push_back(list.At(k).AsText());
            lists[entry["name"].AsText()] = std::move(files);
        }
    }

    std::string Locate(const std::string& file) {
        std::error_code ec;
        namespace fs = std::filesystem;
        for (const std::string& candidate :
             {Resources::FullPath("fonts/" + file), Resources::FullPath(file), file}) {
            if (fs::is_regular_file(candidate, ec)) return candidate;
        }
        for (const char* folder : kSystemFolders) {
            std::string candidate = std::string(folder) + "/" + file;
            if (fs::is_regular_file(candidate, ec)) return candidate;
        }
        return {};
    }

    // Opens a file on first request. One that fails stays in the map with a null font, so it is
    // searched for and logged once, and later calls get nullptr straight away.
    FontFace* Face(const std::string& file) {
        auto it = faces.find(file);
        if (it != faces.end()) return it->second->font ? it->second.get() : nullptr;
        auto face = std::make_unique<FontFace>();
        face->id = int(faces.size()) + 1;
        std::string path = Locate(file);
        if (path.empty()) {
            Log::Error("Font: no font file \"", file, "\" in content/fonts or the system fonts");
        } else if (!(face->font = TTF_OpenFont(path.c_str(), kReferenceSize))) {
            Log::Error("Font: ", path, " unreadable: ", TTF_GetError());
        } else {
            TTF_SetFontHinting(face->font, TTF_HINTING_LIGHT);
            face->ascent = float(TTF_FontAscent(face->font));
            face->descent = float(-TTF_FontDescent(face->font));
        }
        FontFace* raw = face->font ? face.get() : nullptr;
        faces.emplace(file, std::move(face));
        return raw;
    }

    // Finds room on the last page, opening a new shelf when the row is full and a new page when
    // the shelves are. A glyph 30 wide at penX 1000 needs 1031 of 1024 columns, so it starts a
    // shelf; if the old one began at 0 and was 40 tall, the new one begins at 41.
    bool Place(int w, int h, int& page, int& x, int& y) {
        if (w > kPageSize || h > kPageSize) return false;
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (pages.empty() || attempt == 1) {
                AtlasPage p;
                p.surface = SDL_CreateRGBSurfaceWithFormat(0, kPageSize, kPageSize, 32,
                                                           SDL_PIXELFORMAT_RGBA32);
                if (!p.surface) return false;
                SDL_FillRect(p.surface, nullptr, 0);
                pages.push_back(std::move(p));
            }
            AtlasPage& p = pages.back();
            if (p.penX + w + 1 > kPageSize) {
                p.shelfY += p.shelfHeight + 1;
                p.penX = 0;
                p.shelfHeight = 0;
            }
            if (p.shelfY + h + 1 > kPageSize) continue; // full: a new page
            page = int(pages.size()) - 1;
            // The offsets of one leave an empty pixel between neighbours: a glyph 10 wide at x 1
            // sets penX to 11, and the next starts at 12.
            x = p.penX + 1;
            y = p.shelfY + 1;
            p.penX += w + 1;
            p.shelfHeight = std::max(p.shelfHeight, h);
            return true;
        }
        return false;
    }

    const AtlasGlyph* Glyph(FontFace& face, char32_t c, int bucket) {
        // A Unicode character needs at most 21 bits and the largest bucket, 256, fits in the 16
        // bits above bit 24, so the three parts do not overlap.
        uint64_t key = (uint64_t(face.id) << 40) | (uint64_t(bucket) << 24) | uint64_t(c);
        auto it = glyphs.find(key);
        if (it != glyphs.end()) return &it->second;
        AtlasGlyph g;
        // Has to come before the metrics, the rendering and the ascent read in Crop, which all use
        // the face's current size.
        face.SetSize(bucket);
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        TTF_GlyphMetrics32(face.font, Uint32(c), &minx, &maxx, &miny, &maxy, &advance);
        SDL_Color white{255, 255, 255, 255};
        SDL_Surface* rendered = TTF_RenderGlyph32_Blended(face.font, Uint32(c), white);
        if (rendered) {
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(rendered);
            if (rgba) {
                Crop(face, *rgba, minx, g);
                SDL_FreeSurface(rgba);
            }
        }
        // Blank results are stored too, so a space is rendered once. Elements of an unordered_map
        // do not move when it grows, so the pointer stays good until Clear.
        return &glyphs.emplace(key, g).first->second;
    }

    // Keeps only the inked part of a rendered glyph, placed relative to the pen and baseline.
    void Crop(FontFace& face, SDL_Surface& s, int minx, AtlasGlyph& g) {
        SDL_LockSurface(&s);
        int x0 = s.w, y0 = s.h, x1 = -1, y1 = -1;
        for (int y = 0; y < s.h; ++y) {
            // RGBA32 puts alpha in byte 3 of a pixel on every platform. Rows are pitch bytes
            // apart, which can be more than w * 4.
            const uint8_t* row = static_cast<const uint8_t*>(s.pixels) + y * s.pitch;
            for (int x = 0; x < s.w; ++x)
                if (row[x * 4 + 3]) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
        }
        SDL_UnlockSurface(&s);
        if (x1 < 0) return; // nothing drawn (a space)
        int w = x1 - x0 + 1, h = y1 - y0 + 1, page = 0, px = 0, py = 0;
        if (!Place(w, h, page, px, py)) return;
        SDL_Rect from{x0, y0, w, h}, to{px, py, w, h};
        // Copies colour and alpha as they are. Blending onto the empty page would multiply the
        // white by its alpha and darken soft edges.
        SDL_SetSurfaceBlendMode(&s, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(&s, &from, pages[size_t(page)].surface, &to);
        pages[size_t(page)].dirty = true;
        // The rendered box starts at min(0, minx) from the pen; its top is the ascent.
        int ascent = TTF_FontAscent(face.font);
        g.page = page;
        g.uv = {float(px) / kPageSize, float(py) / kPageSize, float(w) / kPageSize,
                float(h) / kPageSize};
        g.left = float(std::min(0, minx) + x0);
        // Rows count down from the ascent: with an ascent of 32 and ink in rows 12 to 31, top and
        // height are both 20, so the glyph stands on the baseline.
        g.top = float(ascent - y0);
        g.width = float(w);
        g.height = float(h);
    }
};

Library& Lib() {
    static Library library;
    return library;
}
} // namespace

Font::Font(std::string n) : name(std::move(n)) {}
Font::~Font() = default;

// A fallback is stored under the requested name, so that name then leads straight to Default, and
// Name() on the result reads "Default". If the font library does not start, the empty font is not
// stored and a later call tries again.
std::shared_ptr<Font> Font::Get(const std::string& requested) {
    Library& lib = Lib();
    std::string fontName = requested.empty() ? "Default" : requested;
    if (auto it = lib.fonts.find(fontName); it != lib.fonts.end()) return it->second;
    if (!lib.Ready()) return std::make_shared<Font>(fontName);
    lib.ReadLists();
    auto list = lib.lists.find(fontName);
    if (list == lib.lists.end()) {
        if (std::find(lib.warned.begin(), lib.warned.end(), fontName) == lib.warned.end()) {
            lib.warned.push_back(fontName);
            Log::Error("Font: no font named \"", fontName, "\"; using Default");
        }
        auto fallback = Get("Default");
        lib.fonts[fontName] = fallback;
        return fallback;
    }
    auto font = std::make_shared<Font>(fontName);
    for (const std::string& file : list->second)
        if (FontFace* face = lib.Face(file)) font->faces.push_back(face);
    // The name test stops Default from falling back to itself without end.
    if (font->faces.empty() && fontName != "Default") {
        Log::Error("Font: none of the files of \"", fontName, "\" opened; using Default");
        font = Get("Default");
    }
    lib.fonts[fontName] = font;
    return font;
}

void Font::ClearAll() {
    Lib().Clear();
}

// File order decides who draws a character. One that no file has goes to the first face, so its
// metrics and image still come from the same place.
FontFace* Font::FaceFor(char32_t c) const {
    for (FontFace* f : faces)
        if (f->Has(c)) return f;
    return faces.empty() ? nullptr : faces.front();
}

bool Font::Covers(char32_t c) const {
    for (FontFace* f : faces)
        if (f->Has(c)) return true;
    return false;
}

float Font::Advance(char32_t c, float size) const {
    FontFace* face = FaceFor(c);
    if (!face) return size * 0.5f;
    return face->AdvanceAtReference(c) * size / kReferenceSize;
}

// Characters from two different files get no kerning. The size is set again because drawing may
// have left the face at a bucket.
float Font::Kerning(char32_t a, char32_t b, float size) const {
    FontFace* fa = FaceFor(a);
    if (!fa || fa != FaceFor(b)) return 0;
    fa->SetSize(kReferenceSize);
    return float(TTF_GetFontKerningSizeGlyphs32(fa->font, Uint32(a), Uint32(b))) * size /
           kReferenceSize;
}

float Font::Ascent(float size) const {
    return faces.empty() ? size * 0.8f : faces.front()->ascent * size / kReferenceSize;
}

float Font::Descent(float size) const {
    return faces.empty() ? size * 0.2f : faces.front()->descent * size / kReferenceSize;
}

// Rounds up, so images are shrunk rather than enlarged: 21 gives 24. Only past the last bucket are
// they stretched, as 300 gives 256.
int Font::Bucket(float pixels) {
    for (int b : kBuckets)
        if (float(b) >= pixels) return b;
    return kBuckets[std::size(kBuckets) - 1];
}

bool Font::GetGlyph(char32_t c, float size, float pixelSize, GlyphQuad& out) {
    FontFace* face = FaceFor(c);
    if (!face || size <= 0) return false;
    int bucket = Bucket(pixelSize);
    const AtlasGlyph* g = Lib().Glyph(*face, c, bucket);
    if (!g || g->page < 0) return false;
    // Converts bucket pixels to text units. Size 20 shown at 30 pixels uses bucket 32, so k is
    // 0.625; a glyph 16 wide with top 10 and height 14 gets a box 10 wide that starts 2.5 below
    // the baseline.
    float k = size / float(bucket);
    out.page = g->page;
    out.uv = g->uv;
    out.box = {g->left * k, (g->top - g->height) * k, g->width * k, g->height * k};
    return true;
}

// Uploads happen here, so however many glyphs joined a page since the last call, they cost one
// update. The page keeps ownership of the texture.
const Texture* Font::PageTexture(int page) {
    Library& lib = Lib();
    if (page < 0 || page >= int(lib.pages.size())) return nullptr;
    AtlasPage& p = lib.pages[size_t(page)];
    if (p.dirty || !p.texture) {
        p.dirty = false;
        if (p.texture)
            p.texture->Update(p.surface);
        else
            p.texture = Texture::FromSurface(p.surface);
    }
    return p.texture.get();
}

} // namespace engine
