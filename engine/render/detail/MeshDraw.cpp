#include "engine/render/detail/MeshDraw.h"

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/detail/DrawList.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The most texture repeats one triangle may be cut into; beyond that (bad content: a huge
// tiled size) the texture is stretched instead.
constexpr int kMaxCellsPerTriangle = 4096;

uint8_t Byte(float v) {
    // Rounds like lround for values in range, at a fraction of its cost (it runs per corner);
    // the comparisons also turn NaN into 0.
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    return uint8_t(v * 255.0f + 0.5f);
}

struct Corner {
    Vector2 position; // already on screen
    Color color;
    Vector2 uv;
};

Corner Mix(const Corner& a, const Corner& b, float t) {
    return {a.position + (b.position - a.position) * t, Color::Lerp(a.color, b.color, t),
            a.uv + (b.uv - a.uv) * t};
}

// Keeps the part of the polygon where uv[axis] * sign >= limit * sign.
int ClipAgainst(const Corner* in, int n, Corner* out, int axis, float limit, bool keepAbove) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const Corner& a = in[i];
        const Corner& b = in[(i + 1) % n];
        float da = (axis == 0 ? a.uv.x : a.uv.y) - limit;
        float db = (axis == 0 ? b.uv.x : b.uv.y) - limit;
        if (!keepAbove) {
            da = -da;
            db = -db;
        }
        if (da >= 0) out[m++] = a;
        if ((da >= 0) != (db >= 0)) {
            // The same edge is cut by the triangles on both of its sides: cutting it from the
            // same end in both makes the two points identical, so no crack opens between them.
            bool aFirst = a.position.x < b.position.x ||
                          (a.position.x == b.position.x && a.position.y <= b.position.y);
            out[m++] = aFirst ? Mix(a, b, da / (da - db)) : Mix(b, a, db / (db - da));
        }
    }
    return m;
}

Vertex ToVertex(const Corner& c, Rect uvRect, Vector2 cell) {
    Vector2 local{std::clamp(c.uv.x - cell.x, 0.0f, 1.0f), std::clamp(c.uv.y - cell.y, 0.0f, 1.0f)};
    return {c.position,
            ToBytes(c.color),
            {uvRect.x + local.x * uvRect.width, uvRect.y + local.y * uvRect.height}};
}

} // namespace

BlendScope::BlendScope(DrawList& l, BlendMode mode) : list(l), changed(mode != BlendMode::Alpha) {
    if (mode == BlendMode::Additive)
        list.SetBlendMode(SDL_BLENDMODE_ADD);
    else if (mode == BlendMode::Multiply)
        list.SetBlendMode(SDL_BLENDMODE_MOD);
}

BlendScope::~BlendScope() {
    if (changed) list.SetBlendMode(SDL_BLENDMODE_BLEND);
}

SDL_Color ToBytes(Color c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

void DrawMesh(DrawList& list, const Mesh& mesh, const Texture* texture, const Affine2& toScreen,
              Color tint, Rect uvRect, Vector2 uvOffset) {
    if (mesh.Empty()) return;
    int vertexCount = int(mesh.vertices.size());
    int indexCount = int(mesh.indices.size());
    bool cut = mesh.repeats || uvOffset.x != 0 || uvOffset.y != 0;
    if (!cut) {
        DrawList::Block block = list.Allocate(texture, vertexCount, indexCount);
        for (int i = 0; i < vertexCount; ++i) {
            const MeshVertex& v = mesh.vertices[size_t(i)];
            block.vertices[i] = {
                toScreen.Apply(v.position),
                ToBytes(v.color * tint),
                {uvRect.x + v.uv.x * uvRect.width, uvRect.y + v.uv.y * uvRect.height}};
        }
        for (int i = 0; i < indexCount; ++i)
            block.indices[i] = block.base + std::clamp(mesh.indices[size_t(i)], 0, vertexCount - 1);
        return;
    }

    for (int t = 0; t + 2 < indexCount; t += 3) {
        Corner tri[3];
        for (int k = 0; k < 3; ++k) {
            const MeshVertex& v =
                mesh.vertices[size_t(std::clamp(mesh.indices[size_t(t + k)], 0, vertexCount - 1))];
            tri[k] = {toScreen.Apply(v.position), v.color * tint, v.uv + uvOffset};
        }
        float u0 = std::min({tri[0].uv.x, tri[1].uv.x, tri[2].uv.x});
        float u1 = std::max({tri[0].uv.x, tri[1].uv.x, tri[2].uv.x});
        float v0 = std::min({tri[0].uv.y, tri[1].uv.y, tri[2].uv.y});
        float v1 = std::max({tri[0].uv.y, tri[1].uv.y, tri[2].uv.y});
        if (!std::isfinite(u0 + u1 + v0 + v1)) continue;
        // A tiny tolerance keeps a triangle that ends exactly on an edge out of the next cell.
        const float eps = 1e-4f;
        // Cells counted in doubles before any becomes an int: a texture coordinate of 1e30
        // (absurd geometry) must not overflow the cell loop below.
        double fi0 = std::floor(u0 + eps), fi1 = std::max(fi0, double(std::ceil(u1 - eps)) - 1);
        double fj0 = std::floor(v0 + eps), fj1 = std::max(fj0, double(std::ceil(v1 - eps)) - 1);
        double cells = (fi1 - fi0 + 1) * (fj1 - fj0 + 1);
        const double kMaxCell = 1 << 24;
        if (cells > kMaxCellsPerTriangle || std::abs(fi0) > kMaxCell || std::abs(fi1) > kMaxCell ||
            std::abs(fj0) > kMaxCell || std::abs(fj1) > kMaxCell) {
            static bool told = false;
            if (!told) Log::Warning("Render: a texture repeats too often in one shape; stretched");
            told = true;
            DrawList::Block block = list.Allocate(texture, 3, 3);
            for (int k = 0; k < 3; ++k) {
                Corner c = tri[k];
                c.uv = {(c.uv.x - u0) / std::max(u1 - u0, 1e-6f),
                        (c.uv.y - v0) / std::max(v1 - v0, 1e-6f)};
                block.vertices[k] = ToVertex(c, uvRect, {0, 0});
                block.indices[k] = block.base + k;
            }
            continue;
        }
        int i0 = int(fi0), i1 = int(fi1), j0 = int(fj0), j1 = int(fj1);
        if (i0 == i1 && j0 == j1) {
            DrawList::Block block = list.Allocate(texture, 3, 3);
            for (int k = 0; k < 3; ++k) {
                block.vertices[k] = ToVertex(tri[k], uvRect, {float(i0), float(j0)});
                block.indices[k] = block.base + k;
            }
            continue;
        }
        for (int j = j0; j <= j1; ++j) {
            for (int i = i0; i <= i1; ++i) {
                // Neighbouring pieces overlap by a hair: their shared edges come out of
                // different cuts, and the software renderer truncates corners to whole pixels,
                // which would open a one-pixel crack where they differ in the last bit.
                const float overlap = 1e-3f;
                Corner a[8], b[8];
                int n = ClipAgainst(tri, 3, a, 0, float(i) - overlap, true);
                n = ClipAgainst(a, n, b, 0, float(i + 1) + overlap, false);
                n = ClipAgainst(b, n, a, 1, float(j) - overlap, true);
                n = ClipAgainst(a, n, b, 1, float(j + 1) + overlap, false);
                if (n < 3) continue;
                DrawList::Block block = list.Allocate(texture, n, 3 * (n - 2));
                for (int k = 0; k < n; ++k)
                    block.vertices[k] = ToVertex(b[k], uvRect, {float(i), float(j)});
                for (int k = 1; k + 1 < n; ++k) {
                    block.indices[3 * (k - 1)] = block.base;
                    block.indices[3 * (k - 1) + 1] = block.base + k;
                    block.indices[3 * (k - 1) + 2] = block.base + k + 1;
                }
            }
        }
    }
}

} // namespace engine
