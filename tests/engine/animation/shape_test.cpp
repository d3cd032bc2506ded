/*
 * Checks the triangles made from vector shapes by comparing their summed area with the area known
 * from geometry. The helpers build a shape, tessellate it and add up the triangles. The outline
 * test also relies on the vertex order, in which the outline's triangles come before the fill's.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/shape.h"

using namespace engine;

namespace {

// Sums half the absolute cross product of each vertex triple in [first, end), so winding does not
// matter and overlapping triangles raise the result. Writing i + 2 < end skips an incomplete
// triple and avoids the unsigned wrap that end - 2 would give for an empty list.
float TriangleArea(const std::vector<ShapeVertex>& v, size_t first, size_t end) {
    float area = 0;
    for (size_t i = first; i + 2 < end; i += 3) {
        const Vec2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
        area += 0.5f * std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
    }
    return area;
}

float AreaOf(const Shape& s) {
    std::vector<ShapeVertex> v;
    TessellateShapes({s}, v);
    EXPECT_EQ(v.size() % 3, 0u);
    return TriangleArea(v, 0, v.size());
}

Shape Polygon(std::vector<Vec2> points) {
    Shape s;
    s.kind = RigShapeKind::Polygon;
    s.points = std::move(points);
    return s;
}

TEST(ShapeTest, TrianglesCoverEachShapeExactly) {
    Shape ellipse;
    ellipse.kind = RigShapeKind::Ellipse;
    ellipse.size = {0.4f, 0.2f};
    Shape rect;
    rect.kind = RigShapeKind::Rect;
    rect.center = {3, 4};
    rect.size = {2, 1};
    // Copied after kind, centre and size are set, so the two rectangles differ only in the radius.
    Shape rounded = rect;
    rounded.radius = 0.25f;
    // Size is the full extent, so the ellipse has half axes 0.2 and 0.1. Rounding takes (4 - pi) *
    // 0.25² = 0.054 off the rectangle's 2. Curved edges get a wider tolerance because straight
    // triangle edges only approximate them. Points on one line must give no area.
    const struct {
        const char* what;
        Shape shape;
        float area;
        float tolerance;
    } cases[] = {
        {"counter-clockwise square", Polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), 1, 1e-5f},
        {"clockwise square", Polygon({{0, 0}, {0, 1}, {1, 1}, {1, 0}}), 1, 1e-5f},
        {"concave L", Polygon({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}), 3, 1e-5f},
        {"concave arrow", Polygon({{0, 0}, {2, 1}, {0, 2}, {0.5f, 1}}), 1.5f, 1e-5f},
        {"ellipse", ellipse, kPi * 0.2f * 0.1f, 0.003f},
        {"sharp rect", rect, 2, 1e-5f},
        {"rounded rect", rounded, 2 - (4 - kPi) * 0.0625f, 0.003f},
        {"flat polygon", Polygon({{0, 0}, {1, 1}, {2, 2}}), 0, 0},
    };
    for (const auto& c : cases) EXPECT_NEAR(AreaOf(c.shape), c.area, c.tolerance) << c.what;
}

TEST(ShapeTest, OutlineIsDrawnBehindTheFillAndGrowsTheShape) {
    Shape s = Polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    s.color = Color::White();
    s.outline = {0.1f, Color::Black()};
    std::vector<ShapeVertex> v;
    TessellateShapes({s}, v);
    ASSERT_EQ(v.size(), 12u) << "two triangles of outline, then two of fill";
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(v[i].color, Color::Black());
    for (size_t i = 6; i < 12; ++i) EXPECT_EQ(v[i].color, Color::White());
    // The outline adds 0.1 on each side, so the unit square grows to 1.2 by 1.2. An area of 1.44
    // also means that its corners stay square.
    EXPECT_NEAR(TriangleArea(v, 0, 6), 1.2f * 1.2f, 1e-4f);
    EXPECT_NEAR(TriangleArea(v, 6, 12), 1, 1e-5f);
}

}  // namespace
