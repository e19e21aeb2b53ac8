#pragma once

#include "engine/core/Vector2.h"

namespace engine {

// A 2D affine map: p' = (a x + c y + tx, b x + d y + ty). What a 3D pose becomes once projected
// orthographically onto the screen plane, and what a camera adds on top.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr Vector2 Apply(Vector2 p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    // Direction only (no translation).
    constexpr Vector2 ApplyVector(Vector2 v) const {
        return {a * v.x + c * v.y, b * v.x + d * v.y};
    }
    // this after `inner`: (this * inner)(p) = this(inner(p)).
    constexpr Affine2 operator*(const Affine2& inner) const {
        return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    constexpr float Determinant() const { return a * d - b * c; }
    // The map back; a flattened map (determinant 0) gives the identity.
    constexpr Affine2 Inverse() const {
        float det = Determinant();
        if (det == 0) return {};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    static constexpr Affine2 Translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static constexpr Affine2 Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Maps the unit x and y axes and the origin to these three points.
    static constexpr Affine2 FromPoints(Vector2 origin, Vector2 xAxisEnd, Vector2 yAxisEnd) {
        return {xAxisEnd.x - origin.x,
                xAxisEnd.y - origin.y,
                yAxisEnd.x - origin.x,
                yAxisEnd.y - origin.y,
                origin.x,
                origin.y};
    }
};

} // namespace engine
