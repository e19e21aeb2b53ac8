/*
 * Joins triangle lists by shifting indices past the vertices already held, and measures the box
 * around the vertices.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

void Mesh::Append(const Mesh& other) {
    int base = int(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    // With 4 vertices already present, index 2 of the other mesh becomes 6, so its triangles keep
    // their own corners.
    for (int i : other.indices)
        indices.push_back(base + i);
    repeats = repeats || other.repeats;
}

bool Mesh::Bounds(Rect& out) const {
    if (vertices.empty()) return false;
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    for (const MeshVertex& v : vertices) {
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

} // namespace engine
