/*
 * Small value types for 2D positions, colours and affine transforms, with scalar helpers beside
 * them. Angles are given in degrees and converted to radians only at the trigonometric calls, with
 * counter-clockwise positive. Degenerate input gets a defined fallback in normalising and
 * inverting, so callers need not test for it first.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { return x += o.x, y += o.y, *this; }
    constexpr Vec2& operator-=(Vec2 o) { return x -= o.x, y -= o.y, *this; }
    constexpr Vec2& operator*=(float s) { return x *= s, y *= s, *this; }
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrLength() const { return x * x + y * y; }
    Vec2 Normalized() const {
        const float l = Length();
        // Very short vectors become zero instead of being divided by a tiny length, so the result
        // has length 1 or 0.
        return l > 1e-5f ? Vec2{x / l, y / l} : Vec2{};
    }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    // Here t is not limited, so 1.5 goes half the distance past b; mathf::Lerp clamps it.
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
    static Vec2 MoveTowards(Vec2 from, Vec2 to, float maxStep) {
        const Vec2 d = to - from;
        const float l = d.Length();
        // Lands exactly on the target when it is within reach. From (0, 0) towards (3, 4) with a
        // step of 2 the result is (1.2, 1.6). The zero test prevents a division by zero when
        // maxStep is negative.
        return (l <= maxStep || l == 0) ? to : from + d / l * maxStep;
    }
    // Signed angle in degrees from a to b, counter-clockwise positive.
    static float SignedAngle(Vec2 a, Vec2 b) {
        // The cross and dot products both scale with the two lengths, so the inputs need not be
        // normalised. From (1, 0) to (0, 1) the angle is 90, and the reverse is -90.
        return std::atan2(a.x * b.y - a.y * b.x, Dot(a, b)) * kRad2Deg;
    }
    static Vec2 FromAngle(float degrees) {
        return {std::cos(degrees * kDeg2Rad), std::sin(degrees * kDeg2Rad)};
    }
};
constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}

// A 3D point for the few places that carry depth (sorting, effects placed in front).
struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Left implicit so a Vec2 can be passed where a Vec3 is expected, at depth 0.
    constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
    constexpr Vec2 xy() const { return {x, y}; }
    constexpr bool operator==(const Vec3&) const = default;
};

// RGBA colour with components 0…1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color FromRgba8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        // Full intensity, 255, maps to exactly 1, and 51 maps to 0.2.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Scales first, then rotates, then translates. With scale 2, 90 degrees and translation (5,
    // 0), the point (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
    static Affine2 Trs(Vec2 t, float degrees, Vec2 s) {
        const float r = degrees * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
    // The right-hand transform is applied first, so a parent's transform goes on the left of its
    // child's.
    constexpr Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out the translation, as suits directions and offsets, which have no position.
    constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    constexpr float Determinant() const { return a * d - b * c; }
    Affine2 Inverse() const {
        const float det = Determinant();
        // A transform that flattens the plane, such as one with a zero scale, has no inverse; the
        // identity is returned instead.
        if (std::fabs(det) < 1e-12f) return {};
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The new translation is the old one negated and passed through the inverted linear part.
        // For scale 2 and translation 6 along x, the inverse has scale 0.5 and translation -3,
        // which takes 6 back to 0.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
};

namespace mathf {
constexpr float Clamp(float v, float lo, float hi) {
    // A NaN fails both comparisons and comes back unchanged.
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float MoveTowards(float from, float to, float maxStep) {
    // The step takes the sign of the remaining distance: from 5 towards 2 with a step of 1 gives
    // 4. Within one step the target itself is returned, so the value does not oscillate around it.
    return std::fabs(to - from) <= maxStep ? to : from + std::copysign(maxStep, to - from);
}
inline bool Approximately(float a, float b) {
    // The tolerance is relative for values above 1 and stays at 1e-6 below that, so numbers near
    // zero can still match. Around 1000 it is about 0.001.
    return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
// The game's "nearest integer": halves go to the even neighbour.
inline int RoundToInt(double v) {
    // Relies on the default rounding mode: 2.5 gives 2 and 3.5 gives 4, where std::lround would
    // give 3 and 4.
    return static_cast<int>(std::nearbyint(v));
}
inline float Sign(float v) {
    // Zero counts as positive, so the result can be used as a direction factor without ever
    // cancelling a value.
    return v >= 0 ? 1.0f : -1.0f;
}
}  // namespace mathf

}  // namespace engine
