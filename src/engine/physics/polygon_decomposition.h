#pragma once

#include <span>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// Splits a simple polygon (either winding, convex or not) into convex pieces of at most
// maxVertices vertices each, counter-clockwise, as the physics engine needs them. Points closer
// than `weld` and collinear points are dropped first. A degenerate polygon gives no pieces; a
// self-intersecting one gives the pieces found before the intersection stopped the split.
std::vector<std::vector<Vec2>> DecomposeConvex(std::span<const Vec2> polygon, int maxVertices = 8,
                                               float weld = 0.005f);

// Signed area (positive counter-clockwise).
float SignedArea(std::span<const Vec2> polygon);

}  // namespace engine
