/*
 * Splits outlines into convex pieces and compares the pieces with the outline in two ways: by
 * total area and by testing a grid of points. Small geometry helpers give the expected answers
 * independently of the code under test. A second test feeds in outlines too small or flat to have
 * pieces.
 */
#include "engine/physics/polygon_decomposition.h"

#include <gmock/gmock.h>

#include <cmath>

using namespace engine;

namespace {

// Takes the cross product at each corner and demands a strict left turn, so clockwise pieces and
// pieces with collinear or repeated points fail too.
bool Convex(const std::vector<Vec2>& p) {
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
        if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) <= 0) return false;
    }
    return true;
}

// A point is inside when it isn't to the right of any edge, which holds only for counter-clockwise
// input. The small tolerance counts points on an edge as inside.
bool InsideConvex(const std::vector<Vec2>& p, Vec2 q) {
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const Vec2 a = p[i], b = p[(i + 1) % n];
        if ((b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x) < -1e-5f) return false;
    }
    return true;
}

// Even-odd rule on the original outline.
bool InsidePolygon(const std::vector<Vec2>& p, Vec2 q) {
    bool inside = false;
    // Counts the edges crossed to the right of the point. Comparing both ends with the same strict
    // test skips horizontal edges, so the division can't be by zero, and counts a shared vertex
    // once.
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        if ((p[i].y > q.y) != (p[j].y > q.y) &&
            q.x < (p[j].x - p[i].x) * (q.y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
            inside = !inside;
    return inside;
}

struct Outline {
    const char* name;
    std::vector<Vec2> points;
    friend void PrintTo(const Outline& o, std::ostream* os) { *os << o.name; }
};

// Points on the unit circle; the sign of the angle sets the winding.
std::vector<Vec2> Circle(int n, bool clockwise) {
    std::vector<Vec2> p;
    for (int i = 0; i < n; ++i) {
        const float a = (clockwise ? -1.0f : 1.0f) * 2 * kPi * i / n;
        p.push_back({std::cos(a), std::sin(a)});
    }
    return p;
}

class Decomposition : public testing::TestWithParam<Outline> {};

TEST_P(Decomposition, CoversTheOutlineWithConvexPiecesOfAtMostEightVertices) {
    const std::vector<Vec2>& outline = GetParam().points;
    const auto pieces = DecomposeConvex(outline);
    ASSERT_FALSE(pieces.empty());
    float area = 0;
    for (const auto& piece : pieces) {
        EXPECT_LE(piece.size(), 8u);
        EXPECT_GE(piece.size(), 3u);
        EXPECT_TRUE(Convex(piece));
        // The pieces wind counter-clockwise, so their areas are positive and can't cancel out. An
        // overlap would raise the sum and a gap lower it.
        area += SignedArea(piece);
    }
    // A clockwise outline has a negative signed area, hence the absolute value.
    EXPECT_NEAR(area, std::fabs(SignedArea(outline)), 1e-3f) << "no overlap, no gap";
    // Sample a grid (offset so that no sample sits on an edge): a point is in some piece
    // exactly when it is inside the outline.
    for (float x = -3.0137f; x < 3; x += 0.0971f)
        for (float y = -3.0291f; y < 3; y += 0.0933f) {
            const Vec2 q{x, y};
            bool inPiece = false;
            for (const auto& piece : pieces) inPiece = inPiece || InsideConvex(piece, q);
            EXPECT_EQ(inPiece, InsidePolygon(outline, q)) << x << ", " << y;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Physics, Decomposition,
    testing::Values(
        Outline{"Square", {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}},
        Outline{"ClockwiseL", {{-2, -2}, {-2, 2}, {-1, 2}, {-1, -1}, {2, -1}, {2, -2}}},
        Outline{
            "UShape",
            {{-2, 0}, {2, 0}, {2, 2}, {1.5f, 2}, {1.5f, 0.5f}, {-1.5f, 0.5f}, {-1.5f, 2}, {-2, 2}}},
        Outline{"Star",
                {{0, 3},
                 {0.7f, 1},
                 {2.8f, 0.9f},
                 {1.1f, -0.4f},
                 {1.8f, -2.4f},
                 {0, -1.2f},
                 {-1.8f, -2.4f},
                 {-1.1f, -0.4f},
                 {-2.8f, 0.9f},
                 {-0.7f, 1}}},
        Outline{"TwelveGon", Circle(12, false)}, Outline{"ClockwiseTwentyGon", Circle(20, true)},
        Outline{"CollinearAndRepeatedPoints",
                {{-1, -1}, {0, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {-1, 1}, {-1, -1}}}),
    [](const testing::TestParamInfo<Outline>& p) { return p.param.name; });

// Covers no points, too few points, points on one line, and a triangle whose corners are close
// enough to merge; each must give an empty result.
TEST(DecompositionEdges, DegenerateOutlinesGiveNoPieces) {
    EXPECT_TRUE(DecomposeConvex(std::vector<Vec2>{}).empty());
    EXPECT_TRUE(DecomposeConvex(std::vector<Vec2>{{0, 0}, {1, 1}}).empty());
    EXPECT_TRUE(DecomposeConvex(std::vector<Vec2>{{0, 0}, {1, 0}, {2, 0}}).empty()) << "a line";
    EXPECT_TRUE(DecomposeConvex(std::vector<Vec2>{{0, 0}, {0.001f, 0}, {0, 0.001f}}).empty())
        << "below the weld distance";
}

}  // namespace
