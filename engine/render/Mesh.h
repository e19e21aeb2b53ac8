#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/Rect.h"

#include <vector>

namespace engine {

// A corner of a renderer's geometry before projection: local (or world) units, a colour and
// texture coordinates. uv may leave [0, 1] where a texture repeats (tiled sprites, shape
// fills, scrolled materials); those triangles are cut at the texture's edges when drawn.
struct MeshVertex {
    Vector2 position;
    Color color;
    Vector2 uv;
};

// Triangles a renderer keeps between frames (rebuilt only when what shapes them changes).
struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;
    // Some uv outside [0, 1]: the triangles need cutting at texture edges.
    bool repeats = false;

    void Clear() {
        vertices.clear();
        indices.clear();
        repeats = false;
    }
    bool Empty() const { return indices.empty(); }
    int AddVertex(Vector2 p, Color c, Vector2 uv = {}) {
        vertices.push_back({p, c, uv});
        return int(vertices.size()) - 1;
    }
    void AddTriangle(int i0, int i1, int i2) {
        indices.push_back(i0);
        indices.push_back(i1);
        indices.push_back(i2);
    }
    void AddQuad(int i0, int i1, int i2, int i3) {
        AddTriangle(i0, i1, i2);
        AddTriangle(i0, i2, i3);
    }
    // Appends another mesh (indices shifted).
    void Append(const Mesh& other);
    // Bounds of the vertices; false when empty.
    bool Bounds(Rect& out) const;
};

} // namespace engine
