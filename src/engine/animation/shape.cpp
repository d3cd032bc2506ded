/*
 * Turns vector shapes into coloured triangle lists. Each shape becomes a counter-clockwise
 * contour, which is ear-clipped into indices and then expanded into vertices; an outlined shape
 * goes through this twice, grown first and then at its own size. Winding matters throughout,
 * because growing moves points to the right of each edge and the corner tests read a positive
 * cross product as convex. Nothing is kept between calls.
 */
#include "engine/animation/shape.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Shoelace sum: positive for counter-clockwise points, negative for clockwise, 0 for an empty
// list. The unit square (0,0), (1,0), (1,1), (0,1) sums to 2 and gives 1.
float SignedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const Vec2 u = p[i], v = p[(i + 1) % n];
        a += u.x * v.y - v.x * u.y;
    }
    return 0.5f * a;
}

float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Expects a counter-clockwise triangle. Points on an edge count as inside, so a vertex that merely
// touches a candidate ear still blocks it.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Segments that keep curves smooth at the sizes rigs use: a unit is about an eighth of the
// screen height, so a 0.045 segment is about 6 pixels at 1080p.
int ArcSegments(float radius, float sweepDegrees) {
    // Radius 0.1 over 90 degrees is 0.157 long, 3.49 segments, rounded up to 4. A full circle of
    // radius 0.5 would need 70 and is held at 32.
    const float length = radius * sweepDegrees * kDeg2Rad;
    return std::clamp(static_cast<int>(std::ceil(length / 0.045f)), 2, 32);
}

// Moves every vertex of a counter-clockwise polygon outwards by `grow` (mitred, with the miter
// length capped so sharp corners do not spike).
std::vector<Vec2> Grow(const std::vector<Vec2>& p, float grow) {
    const size_t n = p.size();
    std::vector<Vec2> out(n);
    for (size_t i = 0; i < n; ++i) {
        const Vec2 prev = p[(i + n - 1) % n], cur = p[i], next = p[(i + 1) % n];
        const Vec2 e1 = (cur - prev).Normalized(), e2 = (next - cur).Normalized();
        // With counter-clockwise winding the outside lies to the right of each edge, hence (y,
        // -x).
        const Vec2 n1{e1.y, -e1.x}, n2{e2.y, -e2.x};
        // Dividing by 1 + dot moves both adjacent edges out by exactly `grow`: at a right angle
        // the dot is 0 and the vertex moves by n1 + n2 times `grow`. The 0.25 floor limits the
        // move to about 2.83 times `grow`.
        const float denom = std::max(1 + Vec2::Dot(n1, n2), 0.25f);
        out[i] = cur + (n1 + n2) * (grow / denom);
    }
    return out;
}

}  // namespace

std::vector<Vec2> ShapeContour(const Shape& shape, float grow) {
    std::vector<Vec2> pts;
    switch (shape.kind) {
        case RigShapeKind::Polygon: {
            pts = shape.points;
            // Has to come before Grow, which would pull a clockwise polygon inwards.
            if (SignedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
            if (grow > 0 && pts.size() >= 3) pts = Grow(pts, grow);
            break;
        }
        case RigShapeKind::Ellipse: {
            const float rx = shape.size.x * 0.5f + grow, ry = shape.size.y * 0.5f + grow;
            // A negative `grow` can shrink the shape to nothing; the empty contour then yields no
            // triangles.
            if (rx <= 0 || ry <= 0) break;
            const int n = std::max(ArcSegments(std::max(rx, ry), 360), 10);
            for (int i = 0; i < n; ++i) {
                const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
                pts.push_back(shape.center + Vec2{rx * std::cos(a), ry * std::sin(a)});
            }
            break;
        }
        case RigShapeKind::Rect: {
            const float hw = shape.size.x * 0.5f + grow, hh = shape.size.y * 0.5f + grow;
            if (hw <= 0 || hh <= 0) break;
            // The radius grows with the rect so that the corner centres stay put: with radius 0.1
            // and `grow` 0.02, both the half size and r gain 0.02. A sharp corner stays sharp.
            const float r =
                std::clamp(shape.radius > 0 ? shape.radius + grow : 0.0f, 0.0f, std::min(hw, hh));
            const Vec2 c = shape.center;
            // Corner centres counter-clockwise from the bottom right.
            const Vec2 corners[4] = {{c.x + hw - r, c.y - hh + r},
                                     {c.x + hw - r, c.y + hh - r},
                                     {c.x - hw + r, c.y + hh - r},
                                     {c.x - hw + r, c.y - hh + r}};
            const int seg = r > 0 ? ArcSegments(r, 90) : 0;
            for (int k = 0; k < 4; ++k) {
                const float start = -90.0f + 90.0f * static_cast<float>(k);
                if (seg == 0) {  // sharp corner: the corner itself
                    pts.push_back(corners[k]);
                    continue;
                }
                // Both ends of the arc are included, so the straight sides run from the last point
                // of one corner to the first of the next.
                for (int s = 0; s <= seg; ++s)
                    pts.push_back(corners[k] +
                                  Vec2::FromAngle(start + 90.0f * static_cast<float>(s) /
                                                              static_cast<float>(seg)) *
                                      r);
            }
            break;
        }
    }
    return pts;
}

std::vector<int> TriangulatePolygon(const std::vector<Vec2>& input) {
    std::vector<int> tris;
    const int n = static_cast<int>(input.size());
    if (n < 3 || std::fabs(SignedArea(input)) < 1e-9f) return tris;
    std::vector<int> idx(n);
    for (int i = 0; i < n; ++i) idx[i] = i;
    // Reverses the indices and not the points, so the result still refers to the caller's order.
    if (SignedArea(input) < 0) std::reverse(idx.begin(), idx.end());

    // Ear clipping: cut off a convex corner that holds no other vertex, until a triangle remains.
    int guard = 0;
    while (idx.size() > 3 && guard++ < 4 * n * n) {
        const int m = static_cast<int>(idx.size());
        bool cut = false;
        for (int i = 0; i < m; ++i) {
            const int ia = idx[(i + m - 1) % m], ib = idx[i], ic = idx[(i + 1) % m];
            const Vec2 a = input[ia], b = input[ib], c = input[ic];
            if (Cross(a, b, c) <= 1e-12f) continue;  // reflex or flat corner
            bool empty = true;
            for (int j = 0; j < m && empty; ++j) {
                const int k = idx[j];
                if (k == ia || k == ib || k == ic) continue;
                if (InTriangle(input[k], a, b, c)) empty = false;
            }
            if (!empty) continue;
            tris.insert(tris.end(), {ia, ib, ic});
            idx.erase(idx.begin() + i);
            cut = true;
            break;
        }
        if (!cut) {
            // Not simple (self-touching): drop a flat corner and go on rather than loop forever.
            idx.erase(idx.begin());
        }
    }
    // A simple polygon of n points ends up as n - 2 triangles: a quad gives one ear and this last
    // one.
    if (idx.size() == 3) tris.insert(tris.end(), {idx[0], idx[1], idx[2]});
    return tris;
}

void TessellateShapes(const std::vector<Shape>& shapes, std::vector<ShapeVertex>& out) {
    auto fill = [&out](const std::vector<Vec2>& contour, Color color) {
        for (int i : TriangulatePolygon(contour)) out.push_back({contour[i], color});
    };
    for (const Shape& s : shapes) {
        // The grown copy is filled whole, not as a ring, so it also lies beneath the fill.
        if (s.outline.width > 0) fill(ShapeContour(s, s.outline.width), s.outline.color);
        fill(ShapeContour(s, 0), s.color);
    }
}

}  // namespace engine
