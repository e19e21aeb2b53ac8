#pragma once

#include "engine/core/Vector2.h"

#include <SDL_blendmode.h>
#include <SDL_pixels.h>
#include <SDL_rect.h>

#include <cstdint>
#include <vector>

struct SDL_Renderer;

namespace engine {

class Texture;

// One corner of a triangle, in window pixels (origin top left, y down). uv in [0, 1] across
// the texture. Same fields as SDL_Vertex, so submission is a straight copy.
struct Vertex {
    Vector2 position;
    SDL_Color color{255, 255, 255, 255};
    Vector2 uv;
};

// A list of textured, coloured triangles in window pixels, drawn in the order they were added.
// Consecutive triangles with the same texture, blend mode and clip rectangle become one
// SDL_RenderGeometry call, which is handed only that command's own vertices: SDL refuses a
// textured call outright when any vertex it is given has a texture coordinate outside [0, 1],
// and untextured shapes (vector sprites) carry coordinates that may lie anywhere. Clear() keeps the
// capacity, so a list refilled every frame stops allocating once it has seen its largest frame.
class DrawList {
public:
    // `indices` index into `vertices` (0-based, per call). A null texture draws untextured
    // (white texture, so only the vertex colours count). Null or empty indices: vertices are
    // taken three at a time.
    void AddTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                      const int* indices, int indexCount);
    // An axis-aligned rectangle in pixels with a uv rectangle (u0, v0) - (u1, v1).
    void AddQuad(const Texture* texture, SDL_FRect rect, SDL_Color color, Vector2 uv0 = {0, 0},
                 Vector2 uv1 = {1, 1});

    // Room for triangles the caller writes in place (renderers): `vertices` and `indices`
    // are uninitialised; indices count from the command's first vertex, so write base + i. Trim()
    // gives back an unused tail of the last block.
    struct Block {
        Vertex* vertices;
        int* indices;
        int base;
    };
    Block Allocate(const Texture* texture, int vertexCount, int indexCount);
    void Trim(int unusedVertices, int unusedIndices);

    // Clip rectangles nest: each push intersects with the current one. Applies to what is
    // added afterwards.
    void PushClipRect(SDL_Rect rect);
    void PopClipRect();
    // Blend mode for what is added afterwards (default SDL_BLENDMODE_BLEND).
    void SetBlendMode(SDL_BlendMode mode) { blend = mode; }

    void Clear();
    bool Empty() const { return commands.empty(); }
    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
    // Renderer calls this list needs (after batching).
    int CommandCount() const { return static_cast<int>(commands.size()); }

    // Draws everything; returns the number of SDL_RenderGeometry calls. The renderer's clip
    // rectangle is restored to `baseClip` (null = none) afterwards.
    int Submit(SDL_Renderer* renderer, const SDL_Rect* baseClip = nullptr) const;

    // A command's vertices are Vertices()[firstVertex, firstVertex + vertexCount); its indices
    // (Indices()[firstIndex, firstIndex + indexCount)) count from firstVertex.
    struct Command {
        const Texture* texture;
        SDL_BlendMode blend;
        int clip; // index into clips, -1 = none
        int firstIndex, indexCount;
        int firstVertex, vertexCount;
    };
    const std::vector<Command>& Commands() const { return commands; }
    const std::vector<Vertex>& Vertices() const { return vertices; }
    const std::vector<int>& Indices() const { return indices; }

    // Reserve for an expected frame (avoids the first frames' growth).
    void Reserve(int vertexCount, int indexCount, int commandCount = 64);

private:
    Command& CommandFor(const Texture* texture);

    std::vector<Vertex> vertices;
    std::vector<int> indices;
    std::vector<Command> commands;
    std::vector<SDL_Rect> clips; // every distinct clip used, by command
    std::vector<int> clipStack;  // indices into clips
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    mutable SDL_Renderer* checkedRenderer = nullptr;
    mutable bool software = false;
    mutable std::vector<int> scratch; // the software renderer's filtered indices
    // The software renderer's textured triangles, texel-adjusted, one corner each a vertex.
    mutable std::vector<Vertex> softVertices;
    mutable std::vector<int> softIndices;
};

} // namespace engine
