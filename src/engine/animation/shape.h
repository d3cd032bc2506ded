#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// The vector shapes that rig attachments are drawn with (format in docs/content.md). They are
// turned into coloured triangles once, when the rig loads; drawing is then a transform per vertex.
enum class RigShapeKind : uint8_t { Polygon, Ellipse, Rect };

struct ShapeOutline {
    float width = 0;  // 0: no outline
    Color color = Color::Black();
};

struct Shape {
    RigShapeKind kind = RigShapeKind::Polygon;
    Color color = Color::White();
    ShapeOutline outline;
    // Polygon: a simple polygon (convex or not), either winding.
    std::vector<Vec2> points;
    // Ellipse and rect: centre and size. Ellipse radii are size / 2; a rect rounds its corners by
    // `radius` (clamped to half the shorter side).
    Vec2 center;
    Vec2 size;
    float radius = 0;
};

struct ShapeVertex {
    Vec2 position;
    Color color;
};

// Appends three vertices per triangle: each shape's outline (a grown copy behind it) and then its
// fill, in list order, so later shapes cover earlier ones.
void TessellateShapes(const std::vector<Shape>& shapes, std::vector<ShapeVertex>& out);

// The outline of one shape as a closed polygon, counter-clockwise, grown by `grow`.
std::vector<Vec2> ShapeContour(const Shape& shape, float grow);

// Ear-clipping triangulation of a simple polygon; returns vertex indices, three per triangle.
// Degenerate input (fewer than 3 points, zero area) yields no triangles.
std::vector<int> TriangulatePolygon(const std::vector<Vec2>& points);

}  // namespace engine
