#pragma once

#include <algorithm>

#include "engine/core/math.h"

namespace engine::ui {

// An axis-aligned rectangle. Interface space is y-down: (x, y) is the top-left corner, as in
// window pixels.
struct UiRect {
    float x = 0, y = 0, w = 0, h = 0;

    constexpr float Right() const { return x + w; }
    constexpr float Bottom() const { return y + h; }
    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + w, y + h}; }
    constexpr Vec2 Size() const { return {w, h}; }
    constexpr Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    constexpr bool Empty() const { return !(w > 0 && h > 0); }
    // Half-open: a point on the right or bottom edge belongs to the neighbour.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h;
    }
    UiRect Intersect(const UiRect& o) const {
        const float l = std::max(x, o.x), t = std::max(y, o.y);
        const float r = std::min(Right(), o.Right()), b = std::min(Bottom(), o.Bottom());
        return {l, t, std::max(0.0f, r - l), std::max(0.0f, b - t)};
    }
    bool Overlaps(const UiRect& o) const { return !Intersect(o).Empty(); }
    static UiRect FromCorners(Vec2 a, Vec2 b) {
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    }
    constexpr bool operator==(const UiRect&) const = default;
};

// Where the interface is shown: the window's size in pixels and the part of it (letterboxed or
// whole) that the canvases fill.
struct UiScreen {
    Vec2 windowSize{1280, 720};
    UiRect viewport{0, 0, 1280, 720};
    static UiScreen Window(Vec2 size) { return {size, {0, 0, size.x, size.y}}; }
};

enum class NavDirection { Up, Down, Left, Right };

// Direction of a navigation move in y-down interface space.
constexpr Vec2 NavVector(NavDirection d) {
    switch (d) {
        case NavDirection::Up:
            return {0, -1};
        case NavDirection::Down:
            return {0, 1};
        case NavDirection::Left:
            return {-1, 0};
        case NavDirection::Right:
            return {1, 0};
    }
    return {};
}

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
// Where the filled part starts: Left/Right for horizontal fills, Top/Bottom for vertical ones,
// and the start angle (12, 3, 6 or 9 o'clock) of radial ones.
enum class FillOrigin { Left, Right, Top, Bottom };

}  // namespace engine::ui
