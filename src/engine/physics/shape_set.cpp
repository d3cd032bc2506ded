#include "engine/physics/shape_set.h"

#include <box2d/b2_common.h>

#include "engine/physics/polygon_decomposition.h"

namespace engine {

namespace {

// Box2D welds polygon points closer than half its linear slop and refuses chain segments
// shorter than the slop; staying above both keeps its checks from firing.
constexpr float kPolygonWeld = 2.0f * b2_linearSlop;
constexpr float kChainWeld = 1.5f * b2_linearSlop;
constexpr float kMinRadius = b2_linearSlop;

}  // namespace

void ShapeSet::AddPolygon(std::span<const Vec2> points) {
    for (auto& piece : DecomposeConvex(points, b2_maxPolygonVertices, kPolygonWeld))
        convex_.push_back(std::move(piece));
}

void ShapeSet::AddCircle(Vec2 center, float radius) {
    if (radius >= kMinRadius) circles_.push_back({center, radius});
}

void ShapeSet::AddPolyline(std::span<const Vec2> points) {
    std::vector<Vec2> line;
    for (Vec2 p : points)
        if (line.empty() || (p - line.back()).Length() > kChainWeld) line.push_back(p);
    if (line.size() >= 2) polylines_.push_back(std::move(line));
}

void ShapeSet::Clear() {
    convex_.clear();
    circles_.clear();
    polylines_.clear();
}

}  // namespace engine
