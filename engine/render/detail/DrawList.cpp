#include "engine/render/detail/DrawList.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

#include <SDL_render.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

static_assert(sizeof(Vertex) == sizeof(SDL_Vertex), "Vertex must match SDL_Vertex");
static_assert(offsetof(Vertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, uv) == offsetof(SDL_Vertex, tex_coord));

DrawList::Command& DrawList::CommandFor(const Texture* texture) {
    if (!texture) texture = Texture::White();
    int clip = clipStack.empty() ? -1 : clipStack.back();
    if (!commands.empty()) {
        Command& last = commands.back();
        if (last.texture == texture && last.blend == blend && last.clip == clip) return last;
    }
    commands.push_back({texture, blend, clip, int(indices.size()), 0, int(vertices.size()), 0});
    return commands.back();
}

void DrawList::AddTriangles(const Texture* texture, const Vertex* verts, int vertexCount,
                            const int* idx, int indexCount) {
    if (!verts || vertexCount <= 0) return;
    if (!idx || indexCount <= 0) {
        int count = vertexCount - vertexCount % 3;
        if (count == 0) return;
        Command& c = CommandFor(texture);
        int base = c.vertexCount;
        vertices.insert(vertices.end(), verts, verts + count);
        c.vertexCount += count;
        for (int i = 0; i < count; ++i)
            indices.push_back(base + i);
        c.indexCount += count;
        return;
    }
    int count = indexCount - indexCount % 3;
    if (count == 0) return;
    Command& c = CommandFor(texture);
    int base = c.vertexCount;
    vertices.insert(vertices.end(), verts, verts + vertexCount);
    c.vertexCount += vertexCount;
    for (int i = 0; i < count; ++i) {
        int v = idx[i];
        // An index outside the call's vertices would read another object's corner: clamp it.
        indices.push_back(base + std::clamp(v, 0, vertexCount - 1));
    }
    c.indexCount += count;
}

void DrawList::AddQuad(const Texture* texture, SDL_FRect r, SDL_Color color, Vector2 uv0,
                       Vector2 uv1) {
    const Vertex quad[4] = {
        {{r.x, r.y}, color, {uv0.x, uv0.y}},
        {{r.x + r.w, r.y}, color, {uv1.x, uv0.y}},
        {{r.x + r.w, r.y + r.h}, color, {uv1.x, uv1.y}},
        {{r.x, r.y + r.h}, color, {uv0.x, uv1.y}},
    };
    static const int order[6] = {0, 1, 2, 0, 2, 3};
    AddTriangles(texture, quad, 4, order, 6);
}

DrawList::Block DrawList::Allocate(const Texture* texture, int vertexCount, int indexCount) {
    vertexCount = std::max(0, vertexCount);
    indexCount = std::max(0, indexCount);
    Command& c = CommandFor(texture);
    int base = c.vertexCount;
    size_t first = vertices.size();
    size_t firstIndex = indices.size();
    vertices.resize(vertices.size() + size_t(vertexCount));
    indices.resize(indices.size() + size_t(indexCount));
    c.vertexCount += vertexCount;
    c.indexCount += indexCount;
    return {vertices.data() + first, indices.data() + firstIndex, base};
}

void DrawList::Trim(int unusedVertices, int unusedIndices) {
    if (commands.empty()) return;
    Command& last = commands.back();
    unusedVertices = std::clamp(unusedVertices, 0, last.vertexCount);
    unusedIndices = std::clamp(unusedIndices, 0, last.indexCount);
    vertices.resize(vertices.size() - size_t(unusedVertices));
    indices.resize(indices.size() - size_t(unusedIndices));
    last.vertexCount -= unusedVertices;
    last.indexCount -= unusedIndices;
    if (last.indexCount == 0) {
        // Its unwritten vertices go too: the next command would otherwise start after them.
        vertices.resize(size_t(last.firstVertex));
        commands.pop_back();
    }
}

void DrawList::PushClipRect(SDL_Rect rect) {
    if (!clipStack.empty()) {
        SDL_Rect outer = clips[clipStack.back()];
        SDL_Rect both;
        if (!SDL_IntersectRect(&outer, &rect, &both)) both = {outer.x, outer.y, 0, 0};
        rect = both;
    }
    clips.push_back(rect);
    clipStack.push_back(int(clips.size()) - 1);
}

void DrawList::PopClipRect() {
    if (!clipStack.empty()) clipStack.pop_back();
}

void DrawList::Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
    clips.clear();
    clipStack.clear();
    blend = SDL_BLENDMODE_BLEND;
}

void DrawList::Reserve(int vertexCount, int indexCount, int commandCount) {
    vertices.reserve(size_t(std::max(0, vertexCount)));
    indices.reserve(size_t(std::max(0, indexCount)));
    commands.reserve(size_t(std::max(0, commandCount)));
    clips.reserve(16);
    clipStack.reserve(16);
}

namespace {

// SDL's software renderer truncates each corner's texture coordinate to a whole texel and then
// spans one texel less than it was given, so a texture drawn whole loses its last column and
// row. Its textures carry a copy of the edge (Texture::Handle), and each triangle here gets
// its far corners one texel further, which puts every texel back where it belongs.
void SoftwareTriangle(const Texture& texture, const Vertex* in[3], Vertex out[3]) {
    const float w = float(texture.Width()), h = float(texture.Height());
    int tu[3], tv[3];
    for (int k = 0; k < 3; ++k) {
        tu[k] = std::clamp(int(std::floor(in[k]->uv.x * w + 1e-3f)), 0, int(w));
        tv[k] = std::clamp(int(std::floor(in[k]->uv.y * h + 1e-3f)), 0, int(h));
    }
    int u0 = std::min({tu[0], tu[1], tu[2]}), u1 = std::max({tu[0], tu[1], tu[2]});
    int v0 = std::min({tv[0], tv[1], tv[2]}), v1 = std::max({tv[0], tv[1], tv[2]});
    for (int k = 0; k < 3; ++k) {
        int u = tu[k] + (u1 > u0 && tu[k] == u1 ? 1 : 0);
        int v = tv[k] + (v1 > v0 && tv[k] == v1 ? 1 : 0);
        out[k].position = {in[k]->position.x, in[k]->position.y};
        out[k].color = in[k]->color;
        // SDL refuses coordinates beyond 1; exactly 1 still reads as the padded edge texel.
        out[k].uv = {u > int(w) ? 1.0f : (float(u) + 0.5f) / (w + 1),
                     v > int(h) ? 1.0f : (float(v) + 0.5f) / (h + 1)};
    }
}

bool SameColor(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// One texture copy standing for two triangles; empty dst: covers no pixel centre.
struct RectangleCopy {
    SDL_Rect src, dst;
    int flip;
    SDL_Color color;
};

// Two triangles that make an upright rectangle of one colour whose texture runs along the
// screen's axes: drawn as one copy, which the software renderer scales exactly.
bool SoftwareRectangle(const Texture& texture, const Vertex* t0[3], const Vertex* t1[3],
                       RectangleCopy& copy) {
    const Vertex* corners[4];
    int n = 0;
    for (const Vertex* const* tri : {t0, t1})
        for (int k = 0; k < 3; ++k) {
            bool known = false;
            for (int j = 0; j < n; ++j)
                known = known || corners[j]->position == tri[k]->position;
            if (!known) {
                if (n == 4) return false;
                corners[n++] = tri[k];
            }
        }
    if (n != 4) return false;
    float x0 = corners[0]->position.x, x1 = x0, y0 = corners[0]->position.y, y1 = y0;
    for (const Vertex* c : corners) {
        if (!SameColor(c->color, corners[0]->color)) return false;
        x0 = std::min(x0, c->position.x);
        x1 = std::max(x1, c->position.x);
        y0 = std::min(y0, c->position.y);
        y1 = std::max(y1, c->position.y);
    }
    const Vertex *tl = nullptr, *br = nullptr;
    for (const Vertex* c : corners) {
        bool left = c->position.x == x0, right = c->position.x == x1;
        bool top = c->position.y == y0, bottom = c->position.y == y1;
        if (!(left || right) || !(top || bottom)) return false; // not upright
        if (left && top) tl = c;
        if (right && bottom) br = c;
    }
    if (!tl || !br || x1 <= x0 || y1 <= y0) return false;
    // u must follow x only and v y only.
    for (const Vertex* c : corners) {
        float wantU = c->position.x == x0 ? tl->uv.x : br->uv.x;
        float wantV = c->position.y == y0 ? tl->uv.y : br->uv.y;
        if (c->uv.x != wantU || c->uv.y != wantV) return false;
    }
    float w = float(texture.Width()), h = float(texture.Height());
    float su0 = std::clamp(std::min(tl->uv.x, br->uv.x), 0.0f, 1.0f) * w;
    float su1 = std::clamp(std::max(tl->uv.x, br->uv.x), 0.0f, 1.0f) * w;
    float sv0 = std::clamp(std::min(tl->uv.y, br->uv.y), 0.0f, 1.0f) * h;
    float sv1 = std::clamp(std::max(tl->uv.y, br->uv.y), 0.0f, 1.0f) * h;
    SDL_Rect src{int(std::floor(su0 + 1e-3f)), int(std::floor(sv0 + 1e-3f)), 0, 0};
    src.w = std::max(1, int(std::ceil(su1 - 1e-3f)) - src.x);
    src.h = std::max(1, int(std::ceil(sv1 - 1e-3f)) - src.y);
    // Whole pixels, from each edge on its own, as the triangles beside it are rasterised:
    // rounding the width apart from the position would leave a column out now and then.
    int px0 = int(std::floor(x0)), py0 = int(std::floor(y0));
    copy.src = src;
    copy.dst = {px0, py0, int(std::floor(x1)) - px0, int(std::floor(y1)) - py0};
    copy.flip = (tl->uv.x > br->uv.x ? SDL_FLIP_HORIZONTAL : 0) |
                (tl->uv.y > br->uv.y ? SDL_FLIP_VERTICAL : 0);
    copy.color = corners[0]->color;
    return true;
}

// SDL_RenderGeometry, with the first call SDL refuses logged: a refused call draws nothing,
// which on screen is a shape gone missing.
void Geometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices,
              int vertexCount, const int* indices, int indexCount) {
    if (SDL_RenderGeometry(renderer, texture, vertices, vertexCount, indices, indexCount) == 0)
        return;
    static bool told = false;
    if (!told) Log::Error("Render: triangles refused: ", SDL_GetError());
    told = true;
}

void DrawRectangleCopy(SDL_Renderer* renderer, SDL_Texture* handle, const RectangleCopy& copy) {
    if (copy.dst.w <= 0 || copy.dst.h <= 0) return; // thinner than a pixel
    SDL_Color c = copy.color;
    SDL_SetTextureColorMod(handle, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(handle, c.a);
    SDL_RenderCopyEx(renderer, handle, &copy.src, &copy.dst, 0, nullptr,
                     SDL_RendererFlip(copy.flip));
    SDL_SetTextureColorMod(handle, 255, 255, 255);
    SDL_SetTextureAlphaMod(handle, 255);
}

} // namespace

int DrawList::Submit(SDL_Renderer* renderer, const SDL_Rect* baseClip) const {
    if (!renderer || commands.empty()) return 0;
    if (renderer != checkedRenderer) {
        checkedRenderer = renderer;
        software = Texture::IsSoftware(renderer);
    }
    int calls = 0;
    int currentClip = -2;
    for (const Command& c : commands) {
        if (c.indexCount == 0) continue;
        const Vertex* own = vertices.data() + c.firstVertex;
        const auto* base = reinterpret_cast<const SDL_Vertex*>(own);
        if (c.clip != currentClip) {
            if (c.clip >= 0) {
                SDL_Rect r = clips[size_t(c.clip)];
                if (baseClip) {
                    SDL_Rect both;
                    if (!SDL_IntersectRect(baseClip, &r, &both)) both = {r.x, r.y, 0, 0};
                    r = both;
                }
                if (r.w <= 0 || r.h <= 0) continue; // clipped away entirely
                SDL_RenderSetClipRect(renderer, &r);
            } else {
                SDL_RenderSetClipRect(renderer, baseClip);
            }
            currentClip = c.clip;
        }
        // The white texture only carries vertex colours: untextured is the same, and faster.
        const Texture* texture = c.texture == Texture::White() ? nullptr : c.texture;
        SDL_Texture* handle = texture ? texture->Handle(renderer) : nullptr;
        if (texture && !handle) continue;
        if (handle) SDL_SetTextureBlendMode(handle, c.blend);
        SDL_SetRenderDrawBlendMode(renderer, c.blend);
        ++calls;
        if (software && !handle) {
            // SDL's software renderer takes two triangles in a row for a rectangle when their
            // corners line up, and a zero-area triangle can line up falsely: drop those (they
            // draw nothing anyway).
            scratch.clear();
            const int* idx = indices.data() + c.firstIndex;
            for (int t = 0; t + 2 < c.indexCount; t += 3) {
                Vector2 a = own[idx[t]].position, b = own[idx[t + 1]].position,
                        d = own[idx[t + 2]].position;
                float area = (b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x);
                if (std::abs(area) < 1e-3f) continue;
                scratch.insert(scratch.end(), idx + t, idx + t + 3);
            }
            if (!scratch.empty())
                Geometry(renderer, nullptr, base, c.vertexCount, scratch.data(),
                         int(scratch.size()));
            continue;
        }
        if (!software || !handle || !texture->HandlePadded()) {
            Geometry(renderer, handle, base, c.vertexCount, indices.data() + c.firstIndex,
                     c.indexCount);
            continue;
        }
        // Triangles between the rectangle copies go in one call each run. Every corner is its
        // own vertex, so SDL finds no two triangles sharing an edge to take for a rectangle:
        // each is drawn just as it would be alone.
        const int* idx = indices.data() + c.firstIndex;
        int triangles = c.indexCount / 3;
        softVertices.clear();
        softIndices.clear();
        auto flush = [&] {
            if (softVertices.empty()) return;
            Geometry(renderer, handle, reinterpret_cast<const SDL_Vertex*>(softVertices.data()),
                     int(softVertices.size()), softIndices.data(), int(softIndices.size()));
            softVertices.clear();
            softIndices.clear();
        };
        for (int t = 0; t < triangles; ++t) {
            const Vertex* a[3] = {&own[idx[3 * t]], &own[idx[3 * t + 1]], &own[idx[3 * t + 2]]};
            if (t + 1 < triangles) {
                const Vertex* b[3] = {&own[idx[3 * t + 3]], &own[idx[3 * t + 4]],
                                      &own[idx[3 * t + 5]]};
                RectangleCopy copy;
                if (SoftwareRectangle(*texture, a, b, copy)) {
                    flush();
                    DrawRectangleCopy(renderer, handle, copy);
                    ++t;
                    continue;
                }
            }
            Vertex out[3];
            SoftwareTriangle(*texture, a, out);
            for (const Vertex& v : out) {
                softIndices.push_back(int(softVertices.size()));
                softVertices.push_back(v);
            }
        }
        flush();
    }
    if (currentClip != -2) SDL_RenderSetClipRect(renderer, baseClip);
    return calls;
}

} // namespace engine
