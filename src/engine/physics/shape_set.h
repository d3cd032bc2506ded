#pragma once

#include <span>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// The shapes of one collider in its body's space, checked so the physics engine accepts them:
// convex pieces of at most 8 vertices, circles, and two-sided polylines. Degenerate input
// (zero size, repeated points) adds nothing.
class ShapeSet {
  public:
    struct Circle {
        Vec2 center;
        float radius = 0;
    };

    // Any simple polygon, convex or not: split into convex pieces.
    void AddPolygon(std::span<const Vec2> points);
    void AddCircle(Vec2 center, float radius);
    // An open chain of segments that collides on both sides.
    void AddPolyline(std::span<const Vec2> points);

    const std::vector<std::vector<Vec2>>& Convex() const { return convex_; }
    const std::vector<Circle>& Circles() const { return circles_; }
    const std::vector<std::vector<Vec2>>& Polylines() const { return polylines_; }
    bool Empty() const { return convex_.empty() && circles_.empty() && polylines_.empty(); }
    void Clear();

  private:
    std::vector<std::vector<Vec2>> convex_;
    std::vector<Circle> circles_;
    std::vector<std::vector<Vec2>> polylines_;
};

}  // namespace engine
