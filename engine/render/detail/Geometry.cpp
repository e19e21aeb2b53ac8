/*
 * Builds the triangles and point lists behind filled and stroked shapes. Triangulate settles the
 * winding with SignedArea, then clips ears using the Cross and InsideTriangle tests. Stroke and
 * Strip both measure the path with Length and hand it to Band, differing only in the callbacks
 * that supply width and colour at each point. RoundedRectangle and Ellipse generate plain outline
 * points. Output is appended to the caller's vector or mesh, so what was there before stays.
 */
#include "engine/render/detail/Geometry.h"

#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace engine::geometry {

namespace {
constexpr float kPi = 3.14159265358979f;

// Twice the signed area of a, b, c: positive for a left turn at b with y up, zero when the three
// are collinear.
float Cross(Vector2 a, Vector2 b, Vector2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool InsideTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    // Counter-clockwise a, b, c: inside or on an edge.
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}
} // namespace

float SignedArea(const Vector2* p, int n) {
    float area = 0;
    // j trails i by one and starts at the last point, so the closing edge is summed too.
    for (int i = 0, j = n - 1; i < n; j = i++)
        area += p[j].x * p[i].y - p[i].x * p[j].y;
    return area * 0.5f;
}

bool Triangulate(const Vector2* p, int n, int base, std::vector<int>& out, std::vector<int>& v) {
    if (n < 3) return false;
    v.clear();
    // Work counter-clockwise whatever the input winding.
    if (SignedArea(p, n) >= 0)
        for (int i = 0; i < n; ++i)
            v.push_back(i);
    else
        for (int i = n - 1; i >= 0; --i)
            v.push_back(i);

    int remaining = n;
    // At most 2 * remaining corners may fail in a row; each clipped ear renews the budget, so the
    // loop ends even on a self-intersecting outline.
    int guard = 2 * n;
    int i = 0;
    while (remaining > 3) {
        if (guard-- <= 0) {
            // No ear left: fan the rest so the shape still shows.
            for (int k = 1; k + 1 < remaining; ++k) {
                out.push_back(base + v[0]);
                out.push_back(base + v[k]);
                out.push_back(base + v[k + 1]);
            }
            return false;
        }
        int prev = v[(i + remaining - 1) % remaining];
        int cur = v[i % remaining];
        int next = v[(i + 1) % remaining];
        // The threshold turns away reflex, collinear and nearly flat corners.
        bool ear = Cross(p[prev], p[cur], p[next]) > 1e-9f;
        if (ear) {
            for (int k = 0; k < remaining; ++k) {
                int other = v[k];
                if (other == prev || other == cur || other == next) continue;
                // InsideTriangle counts the boundary as inside, so a second point lying exactly on
                // a corner would otherwise block a valid ear.
                if (p[other] == p[prev] || p[other] == p[cur] || p[other] == p[next]) continue;
                if (InsideTriangle(p[other], p[prev], p[cur], p[next])) {
                    ear = false;
                    break;
                }
            }
        }
        if (ear) {
            out.push_back(base + prev);
            out.push_back(base + cur);
            out.push_back(base + next);
            v.erase(v.begin() + (i % remaining));
            --remaining;
            guard = 2 * remaining;
            // After the erase, slot i already holds the following corner; the modulo matters when
            // the last slot went, as with 5 corners and i = 4, which becomes 0.
            i = i % remaining;
        } else {
            i = (i + 1) % remaining;
        }
    }
    // The last three corners need no test. A polygon gives n - 2 triangles in all: a square yields
    // 3, 0, 1 and then 1, 2, 3.
    out.push_back(base + v[0]);
    out.push_back(base + v[1]);
    out.push_back(base + v[2]);
    return true;
}

namespace {
// One band corner pair per point; `widthAt` and `colorAt` give the full width and colour.
template <typename W, typename C>
void Band(Mesh& mesh, const Vector2* p, int n, bool closed, W widthAt, C colorAt, float total) {
    // A closed path visits point 0 again at the end with t near 1, so the texture does not run
    // backwards over the last quad. A closed square makes 5 vertex pairs and 4 quads.
    int count = closed ? n + 1 : n;
    int first = int(mesh.vertices.size());
    float along = 0;
    for (int k = 0; k < count; ++k) {
        int i = k % n;
        if (k > 0) along += Vector2::Distance(p[(k - 1) % n], p[i]);
        float t = total > 0 ? along / total : 0;
        float halfWidth = 0.5f * widthAt(k, i, t);
        Color color = colorAt(k, i, t);

        bool hasPrev = closed || k > 0;
        bool hasNext = closed || k < count - 1;
        Vector2 prev = p[(i + n - 1) % n], next = p[(i + 1) % n];
        Vector2 dIn = hasPrev ? (p[i] - prev).Normalized() : Vector2{};
        Vector2 dOut = hasNext ? (next - p[i]).Normalized() : Vector2{};
        // An open end, or a neighbour at the same position, has no direction of its own and
        // borrows the other side's.
        if (!hasPrev || dIn.SqrLength() == 0) dIn = dOut;
        if (!hasNext || dOut.SqrLength() == 0) dOut = dIn;
        Vector2 nIn{-dIn.y, dIn.x}, nOut{-dOut.y, dOut.x};
        Vector2 miter = (nIn + nOut).Normalized();
        float scale = 1;
        float cosHalf = Vector2::Dot(miter, nOut);
        if (miter.SqrLength() == 0) {
            miter = nOut; // a full turn back: square off
        } else if (cosHalf > 0.25f) {
            // Lengthening the miter keeps the band's width constant through the turn: at a right
            // angle cosHalf is about 0.707, so the scale is about 1.414.
            scale = 1 / cosHalf;
        } else {
            scale = 4; // a very sharp corner: cap the miter's length
        }
        Vector2 offset = miter * (halfWidth * scale);
        mesh.AddVertex(p[i] + offset, color, {t, 0});
        mesh.AddVertex(p[i] - offset, color, {t, 1});
    }
    for (int k = 0; k + 1 < count; ++k) {
        int a = first + 2 * k;
        mesh.AddQuad(a, a + 2, a + 3, a + 1);
    }
}

float Length(const Vector2* p, int n, bool closed) {
    float total = 0;
    for (int i = 1; i < n; ++i)
        total += Vector2::Distance(p[i - 1], p[i]);
    if (closed && n > 1) total += Vector2::Distance(p[n - 1], p[0]);
    return total;
}
} // namespace

void Stroke(Mesh& mesh, const Vector2* p, int n, bool closed, float w0, float w1, Color c0,
            Color c1) {
    if (n < 2) return;
    float total = Length(p, n, closed);
    if (total <= 1e-6f) return;
    Band(
        mesh, p, n, closed, [&](int, int, float t) { return w0 + (w1 - w0) * t; },
        [&](int, int, float t) { return Color::Lerp(c0, c1, t); }, total);
}

void Strip(Mesh& mesh, const Vector2* p, const float* widths, const Color* colors, int n,
           bool closed) {
    if (n < 2) return;
    float total = Length(p, n, closed);
    if (total <= 1e-6f) return;
    // Indexed by i, not k, so n entries suffice: the repeated closing point reads entry 0 again.
    Band(
        mesh, p, n, closed, [&](int, int i, float) { return widths[i]; },
        [&](int, int i, float) { return colors[i]; }, total);
}

void RoundedRectangle(std::vector<Vector2>& out, Vector2 c, Vector2 size, float r, int segments) {
    float hx = std::abs(size.x) * 0.5f, hy = std::abs(size.y) * 0.5f;
    // Arcs may not overlap: a 10 x 4 rectangle asked for radius 5 gets 2.
    r = std::clamp(r, 0.0f, std::min(hx, hy));
    if (r <= 1e-6f || segments < 1) {
        out.push_back({c.x - hx, c.y - hy});
        out.push_back({c.x + hx, c.y - hy});
        out.push_back({c.x + hx, c.y + hy});
        out.push_back({c.x - hx, c.y + hy});
        return;
    }
    const Vector2 centres[4] = {{c.x + hx - r, c.y - hy + r},
                                {c.x + hx - r, c.y + hy - r},
                                {c.x - hx + r, c.y + hy - r},
                                {c.x - hx + r, c.y - hy + r}};
    for (int corner = 0; corner < 4; ++corner) {
        float start = -kPi / 2 + corner * kPi / 2;
        // Both arc ends are included, giving 4 * (segments + 1) points; the straight sides are the
        // gaps between arcs.
        for (int s = 0; s <= segments; ++s) {
            float a = start + (kPi / 2) * float(s) / float(segments);
            out.push_back(
                {centres[corner].x + r * std::cos(a), centres[corner].y + r * std::sin(a)});
        }
    }
}

void Ellipse(std::vector<Vector2>& out, Vector2 c, Vector2 radii, int segments) {
    segments = std::max(segments, 3);
    // Stops short of the full turn, so the first point is not repeated and callers must close the
    // outline.
    for (int s = 0; s < segments; ++s) {
        float a = 2 * kPi * float(s) / float(segments);
        out.push_back({c.x + radii.x * std::cos(a), c.y + radii.y * std::sin(a)});
    }
}

} // namespace engine::geometry
