#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <numbers>

namespace engine::Mathf {

inline constexpr float Pi = std::numbers::pi_v<float>;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;

// The ordered clamp the camera bounds are written against: min if value is below min, else max
// if value is above max, else value. With min > max (a level narrower than the view) there is
// no room between the bounds, and the result is min for values below min and max otherwise;
// never undefined, unlike std::clamp.
constexpr float ClampRange(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

// Same rule as ClampRange.
constexpr float Clamp(float value, float min, float max) {
    return ClampRange(value, min, max);
}
constexpr int Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}
constexpr float Clamp01(float value) {
    return ClampRange(value, 0.0f, 1.0f);
}

// a at t = 0, b at t = 1; Lerp clamps t to [0, 1], LerpUnclamped extrapolates.
constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
constexpr float Lerp(float a, float b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * t;
}
constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * t;
}
constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

// Where value lies between a and b, as a t in [0, 1]; 0 when a == b.
constexpr float InverseLerp(float a, float b, float value) {
    return a == b ? 0.0f : Clamp01((value - a) / (b - a));
}

// Steps current toward target by at most maxDelta and never past it (a negative maxDelta moves
// away).
float MoveTowards(float current, float target, float maxDelta);
Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta);
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta);

// Equal up to float noise, relative to the size of the values (and absolutely near 0).
bool Approximately(float a, float b);

// 1 for values >= 0 (zero included), -1 for negative values.
constexpr float Sign(float value) {
    return value >= 0 ? 1.0f : -1.0f;
}

// t wrapped into [0, length); 0 when length <= 0.
float Repeat(float t, float length);
// t bounced back and forth between 0 and length; 0 when length <= 0.
float PingPong(float t, float length);
// Shortest signed turn in degrees from current to target, in (-180, 180].
float DeltaAngle(float current, float target);
// Unsigned angle in degrees between two directions, in [0, 180]; 0 if either is zero.
float Angle(Vector3 a, Vector3 b);

// Mirror reflection of v about a surface with unit normal n: v - 2(v.n)n.
constexpr Vector2 Reflect(Vector2 v, Vector2 n) {
    return v - n * (2.0f * Vector2::Dot(v, n));
}
constexpr Vector3 Reflect(Vector3 v, Vector3 n) {
    return v - n * (2.0f * Vector3::Dot(v, n));
}

// Quadratic Bezier curve through p0 (t = 0) and p2 (t = 1), pulled toward p1; t is not clamped.
// Written in Bernstein form so both ends are met exactly.
constexpr Vector2 Bezier(Vector2 p0, Vector2 p1, Vector2 p2, float t) {
    float u = 1.0f - t;
    return p0 * (u * u) + p1 * (2.0f * u * t) + p2 * (t * t);
}
constexpr Vector3 Bezier(Vector3 p0, Vector3 p1, Vector3 p2, float t) {
    float u = 1.0f - t;
    return p0 * (u * u) + p1 * (2.0f * u * t) + p2 * (t * t);
}

} // namespace engine::Mathf
