/*
 * Rectangles kept as a corner plus a size, with the containment, overlap and bounding-box
 * arithmetic that drawing and culling build on.
 */
#pragma once

#include <algorithm>

#include "engine/core/math.h"

namespace engine {

struct RectI {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const RectI&) const = default;
};

// An axis-aligned rectangle; in world space y grows upwards from (x, y), in screen space
// downwards.
struct RectF {
    float x = 0, y = 0, w = 0, h = 0;

    constexpr float XMax() const { return x + w; }
    constexpr float YMax() const { return y + h; }
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h;
    }
    // Touching edges count as overlap: {0, 0, 1, 1} and {1, 0, 1, 1} overlap at x = 1, so culling
    // keeps a renderer that only meets the view's border.
    constexpr bool Overlaps(const RectF& o) const {
        return x <= o.x + o.w && o.x <= x + w && y <= o.y + o.h && o.y <= y + h;
    }
    // The smallest rectangle holding both.
    static RectF Union(const RectF& a, const RectF& b) {
        const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
        return {x0, y0, std::max(a.XMax(), b.XMax()) - x0, std::max(a.YMax(), b.YMax()) - y0};
    }
    // Needs a count of at least 1, since points[0] seeds both extremes. The points (1, 2) and (4,
    // 0) give {1, 0, 3, 2}.
    static RectF FromPoints(const Vec2* points, int count) {
        float x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
        for (int i = 1; i < count; ++i) {
            x0 = std::min(x0, points[i].x), x1 = std::max(x1, points[i].x);
            y0 = std::min(y0, points[i].y), y1 = std::max(y1, points[i].y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    constexpr bool operator==(const RectF&) const = default;
};

}  // namespace engine
