/*
 * Gathers 2D triangles into shared vertex and index arrays and replays them through
 * SDL_RenderGeometry in the order they were added. CommandFor joins neighbouring additions that
 * agree on texture, blend mode and clip, so a run of them costs one draw call. Commands refer to
 * clip rectangles by index for Submit to look up, which is why a rectangle outlives its pop and
 * goes only in Clear.
 */
#include "engine/render/DrawList.h"

#include "engine/render/Texture.h"

#include <SDL_render.h>

#include <algorithm>
#include <cstddef>

namespace engine {

// Submit reinterprets the vertex array as SDL_Vertex, so size and member offsets must agree.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex), "Vertex must match SDL_Vertex");
static_assert(offsetof(Vertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, uv) == offsetof(SDL_Vertex, tex_coord));

// Call this before growing `indices`: a new command takes its first index from the current size,
// and the caller then adds its own count. The reference lasts only until another command is added.
DrawList::Command& DrawList::CommandFor(const Texture* texture) {
    // Untextured shapes use the white texture, so they share one key and can merge with each
    // other.
    if (!texture) texture = Texture::White();
    int clip = clipStack.empty() ? -1 : clipStack.back();
    if (!commands.empty()) {
        Command& last = commands.back();
        if (last.texture == texture && last.blend == blend && last.clip == clip) return last;
    }
    commands.push_back({texture, blend, clip, int(indices.size()), 0});
    return commands.back();
}

void DrawList::AddTriangles(const Texture* texture, const Vertex* verts, int vertexCount,
                            const int* idx, int indexCount) {
    if (!verts || vertexCount <= 0) return;
    int base = int(vertices.size());
    if (!idx || indexCount <= 0) {
        // Without indices the vertices are read as a plain triangle list and an incomplete last
        // triangle is dropped: 7 vertices give 6.
        int count = vertexCount - vertexCount % 3;
        if (count == 0) return;
        Command& c = CommandFor(texture);
        vertices.insert(vertices.end(), verts, verts + count);
        for (int i = 0; i < count; ++i)
            indices.push_back(base + i);
        c.indexCount += count;
        return;
    }
    int count = indexCount - indexCount % 3;
    if (count == 0) return;
    Command& c = CommandFor(texture);
    vertices.insert(vertices.end(), verts, verts + vertexCount);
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

// The pointers lead into the shared arrays and can go stale at the next addition. Indices written
// through them must include the returned base.
DrawList::Block DrawList::Allocate(const Texture* texture, int vertexCount, int indexCount) {
    vertexCount = std::max(0, vertexCount);
    indexCount = std::max(0, indexCount);
    Command& c = CommandFor(texture);
    int base = int(vertices.size());
    size_t firstIndex = indices.size();
    vertices.resize(vertices.size() + size_t(vertexCount));
    indices.resize(indices.size() + size_t(indexCount));
    c.indexCount += indexCount;
    return {vertices.data() + base, indices.data() + firstIndex, base};
}

// Gives back the tail of the last Allocate, so nothing may be added in between. Indices are taken
// from the last command alone.
void DrawList::Trim(int unusedVertices, int unusedIndices) {
    if (commands.empty()) return;
    unusedVertices = std::clamp(unusedVertices, 0, int(vertices.size()));
    unusedIndices = std::clamp(unusedIndices, 0, commands.back().indexCount);
    vertices.resize(vertices.size() - size_t(unusedVertices));
    indices.resize(indices.size() - size_t(unusedIndices));
    commands.back().indexCount -= unusedIndices;
    if (commands.back().indexCount == 0) commands.pop_back();
}

void DrawList::PushClipRect(SDL_Rect rect) {
    if (!clipStack.empty()) {
        SDL_Rect outer = clips[clipStack.back()];
        SDL_Rect both;
        // No overlap leaves a zero-size clip, which Submit skips, rather than no clip at all.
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

int DrawList::Submit(SDL_Renderer* renderer, const SDL_Rect* baseClip) const {
    if (!renderer || commands.empty()) return 0;
    int calls = 0;
    // -2 means no clip has been set yet, distinct from -1 for a command without one.
    int currentClip = -2;
    const auto* base = reinterpret_cast<const SDL_Vertex*>(vertices.data());
    for (const Command& c : commands) {
        if (c.indexCount == 0) continue;
        if (c.clip != currentClip) {
            if (c.clip >= 0) {
                SDL_Rect r = clips[c.clip];
                if (baseClip) {
                    SDL_Rect both;
                    if (!SDL_IntersectRect(baseClip, &r, &both)) both = {r.x, r.y, 0, 0};
                    r = both;
                }
                // currentClip keeps its old value here, as the renderer's clip has not changed.
                if (r.w <= 0 || r.h <= 0) continue; // clipped away entirely
                SDL_RenderSetClipRect(renderer, &r);
            } else {
                SDL_RenderSetClipRect(renderer, baseClip);
            }
            currentClip = c.clip;
        }
        SDL_Texture* handle = c.texture ? c.texture->Handle(renderer) : nullptr;
        // SDL takes the blend mode from the texture for textured geometry and from the renderer
        // otherwise, so both are set.
        if (handle) SDL_SetTextureBlendMode(handle, c.blend);
        SDL_SetRenderDrawBlendMode(renderer, c.blend);
        SDL_RenderGeometry(renderer, handle, base, int(vertices.size()),
                           indices.data() + c.firstIndex, c.indexCount);
        ++calls;
    }
    if (currentClip != -2) SDL_RenderSetClipRect(renderer, baseClip);
    return calls;
}

} // namespace engine
