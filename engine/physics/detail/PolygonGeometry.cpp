/*
 * Prepares outlines for Box2D, which accepts only small convex polygons. CleanOutline drops welded
 * and flat points, SignedArea gives the winding, and IsConvex tells whether splitting is needed.
 * DecomposeConvex clips ears into triangles and merges neighbours back into larger convex pieces,
 * returned as indices into the points. MakeConvexPolygon then repeats Box2D's own hull checks and
 * fills the shape only when they pass. IsConvex and DecomposeConvex expect counter-clockwise
 * order, so a caller fixes the winding between cleaning and splitting.
 */
#include "engine/physics/detail/PolygonGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {

namespace {
constexpr float kMinArea = 1e-6f;

// Twice the signed area of the triangle o, a, b: positive for a left turn, zero when the points
// are in line.
float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The flatness limit for Cross grows with the square of the largest coordinate, as rounding error
// in the products does: an extent of 10 gives 1e-5, and extents up to 1 give 1e-7.
float Tolerance(const std::vector<b2Vec2>& points) {
    float extent = 0;
    for (b2Vec2 p : points)
        extent = std::max({extent, std::fabs(p.x), std::fabs(p.y)});
    return 1e-7f * std::max(extent * extent, 1.0f);
}

// Needs a counter-clockwise triangle; points on its border count as inside.
bool InTriangle(b2Vec2 p, b2Vec2 a, b2Vec2 b, b2Vec2 c) {
    float d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
    return d1 >= 0 && d2 >= 0 && d3 >= 0;
}

// Joins two counter-clockwise pieces along a shared edge, or gives an empty list.
std::vector<int> Join(const std::vector<int>& a, const std::vector<int>& b) {
    int na = int(a.size()), nb = int(b.size());
    for (int s = 0; s < na; ++s) {
        int u = a[s], v = a[(s + 1) % na];
        for (int t = 0; t < nb; ++t) {
            // Both pieces run the same way round, so a shared edge appears reversed in the other
            // one. Joining {0,1,2} and {0,2,3} finds edge 2-0 against 0-2 and gives {0,1,2,3}.
            if (b[t] != v || b[(t + 1) % nb] != u) continue;
            std::vector<int> joined;
            joined.reserve(na + nb - 2);
            for (int k = 0; k < na; ++k)
                joined.push_back(a[(s + 1 + k) % na]); // v ... u
            for (int k = 2; k < nb; ++k)
                joined.push_back(b[(t + k) % nb]); // after u, up to before v
            return joined;
        }
    }
    return {};
}
} // namespace

// The shoelace sum is positive for counter-clockwise order: the unit square gives 1, and -1 when
// reversed. It is summed in double to limit cancellation far from the origin.
float SignedArea(const b2Vec2* v, int n) {
    double area = 0;
    for (int i = 0; i < n; ++i) {
        b2Vec2 a = v[i], b = v[(i + 1) % n];
        area += double(a.x) * b.y - double(b.x) * a.y;
    }
    return float(area * 0.5);
}

// On false, `out` is left untouched. The input may be in any order, since the hull is rebuilt from
// the points.
bool MakeConvexPolygon(const b2Vec2* vertices, int count, b2PolygonShape& out) {
    if (count < 3 || count > b2_maxPolygonVertices) return false;
    // The same weld and gift wrap as b2PolygonShape::Set, so that what passes here passes there.
    b2Vec2 ps[b2_maxPolygonVertices];
    int n = 0;
    const float weld = (0.5f * b2_linearSlop) * (0.5f * b2_linearSlop);
    for (int i = 0; i < count; ++i) {
        b2Vec2 v = vertices[i];
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) return false;
        bool unique = true;
        for (int j = 0; j < n; ++j)
            if (b2DistanceSquared(v, ps[j]) < weld) {
                unique = false;
                break;
            }
        if (unique) ps[n++] = v;
    }
    if (n < 3) return false;
    // The rightmost point, the lowest one on a tie, is certain to be a hull corner, so the wrap
    // can start and end there.
    int i0 = 0;
    float x0 = ps[0].x;
    for (int i = 1; i < n; ++i) {
        float x = ps[i].x;
        if (x > x0 || (x == x0 && ps[i].y < ps[i0].y)) {
            i0 = i;
            x0 = x;
        }
    }
    int hull[b2_maxPolygonVertices];
    int m = 0;
    int ih = i0;
    for (;;) {
        if (m >= b2_maxPolygonVertices) return false; // would not close: Box2D would assert
        hull[m] = ih;
        int ie = 0;
        for (int j = 1; j < n; ++j) {
            if (ie == ih) {
                ie = j;
                continue;
            }
            b2Vec2 r = ps[ie] - ps[hull[m]];
            b2Vec2 v = ps[j] - ps[hull[m]];
            float c = b2Cross(r, v);
            // A negative cross product puts j to the right of the current candidate, so j replaces
            // it; this walks the hull counter-clockwise. Among points in line the farthest wins,
            // which leaves out those between.
            if (c < 0.0f) ie = j;
            if (c == 0.0f && v.LengthSquared() > r.LengthSquared()) ie = j;
        }
        ++m;
        ih = ie;
        if (ie == i0) break;
    }
    if (m < 3) return false;
    b2Vec2 h[b2_maxPolygonVertices];
    for (int i = 0; i < m; ++i)
        h[i] = ps[hull[i]];
    for (int i = 0; i < m; ++i)
        if (b2DistanceSquared(h[i], h[(i + 1) % m]) <= b2_epsilon * b2_epsilon) return false;
    // Slivers are refused here, before Set computes a centroid by dividing by the area.
    if (SignedArea(h, m) <= kMinArea) return false;
    out.Set(h, m);
    return true;
}

void CleanOutline(std::vector<b2Vec2>& points, float weld) {
    float weld2 = weld * weld;
    std::vector<b2Vec2>& p = points;
    bool changed = true;
    // Removing a point gives its neighbours a new corner that may itself be flat, so passes repeat
    // until one removes nothing.
    while (changed && p.size() >= 3) {
        changed = false;
        float eps = Tolerance(p);
        for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            size_t n = p.size();
            b2Vec2 prev = p[(i + n - 1) % n], cur = p[i], next = p[(i + 1) % n];
            if (b2DistanceSquared(prev, cur) <= weld2 || std::fabs(Cross(prev, cur, next)) <= eps) {
                p.erase(p.begin() + long(i));
                changed = true;
                // At index 0 this wraps around, and the loop's ++i brings it back to 0, so the
                // point that moved into the gap is checked next.
                --i;
            }
        }
    }
    // An outline that collapses comes back empty, never as one or two points.
    if (p.size() < 3) p.clear();
}

bool IsConvex(const b2Vec2* v, int n) {
    if (n < 3) return false;
    for (int i = 0; i < n; ++i)
        if (Cross(v[i], v[(i + 1) % n], v[(i + 2) % n]) < -1e-7f) return false;
    return true;
}

// Returns false when no ear can be clipped or there are fewer than three points; pieces found
// before getting stuck stay in the list.
bool DecomposeConvex(const std::vector<b2Vec2>& points, std::vector<std::vector<int>>& pieces) {
    pieces.clear();
    int n = int(points.size());
    if (n < 3) return false;
    float eps = Tolerance(points);
    // Ear clipping into triangles.
    std::vector<int> ring(n);
    for (int i = 0; i < n; ++i)
        ring[i] = i;
    bool complete = true;
    while (ring.size() > 3) {
        int m = int(ring.size());
        bool clipped = false;
        for (int i = 0; i < m; ++i) {
            int a = ring[(i + m - 1) % m], b = ring[i], c = ring[(i + 1) % m];
            if (Cross(points[a], points[b], points[c]) <= eps) continue; // reflex or flat
            bool empty = true;
            for (int j : ring) {
                if (j == a || j == b || j == c) continue;
                // A ring point inside or on the border blocks this ear, since the cut could cross
                // the outline.
                if (InTriangle(points[j], points[a], points[b], points[c])) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            pieces.push_back({a, b, c});
            ring.erase(ring.begin() + i);
            clipped = true;
            break;
        }
        if (!clipped) {
            complete = false;
            break;
        }
    }
    if (ring.size() == 3 && Cross(points[ring[0]], points[ring[1]], points[ring[2]]) > eps)
        pieces.push_back(ring);
    // Greedy merge of neighbours while the union stays convex and small enough.
    if (pieces.size() > 256) return complete;
    std::vector<b2Vec2> scratch;
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < pieces.size() && !merged; ++i)
            for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                // The shared edge's two vertices are counted in both pieces, so two triangles make
                // 3 + 3 - 2 = 4.
                if (pieces[i].size() + pieces[j].size() - 2 > size_t(b2_maxPolygonVertices))
                    continue;
                std::vector<int> joined = Join(pieces[i], pieces[j]);
                if (joined.empty()) continue;
                scratch.clear();
                for (int k : joined)
                    scratch.push_back(points[k]);
                if (!IsConvex(scratch.data(), int(scratch.size()))) continue;
                pieces[i] = std::move(joined);
                pieces.erase(pieces.begin() + long(j));
                merged = true;
            }
    }
    return complete;
}

} // namespace engine::physics
