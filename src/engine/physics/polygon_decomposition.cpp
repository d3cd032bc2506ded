/*
 * Cuts a polygon outline into convex pieces of limited size. The outline is first welded, stripped
 * of collinear points and turned counter-clockwise, because the later tests read a positive cross
 * product as a convex corner. A convex outline within the vertex limit is returned whole;
 * otherwise ear clipping makes triangles, a greedy pass joins neighbours again, and slivers are
 * removed last.
 */
#include "engine/physics/polygon_decomposition.h"

#include <spdlog/spdlog.h>
#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {

namespace {

// Pieces smaller than this are slivers the solver cannot use.
constexpr float kMinPieceArea = 1e-6f;
// A vertex this close to the line through its neighbours adds nothing.
constexpr float kCollinearDistance = 1e-4f;

// Twice the signed area of triangle o, a, b; positive when the path turns left. For (0,0), (1,0),
// (1,1) it is 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Drops the vertex between two neighbours when it lies on their line (collinear or a spike).
void RemoveCollinear(std::vector<Vec2>& p) {
    for (size_t i = 0; p.size() >= 3 && i < p.size();) {
        const size_t n = p.size();
        const Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
        const float base = (c - a).Length();
        // Cross over base is b's distance from the line a-c: for (0,0), (1,0.00005), (2,0) it is
        // 0.0001 / 2 = 0.00005, so b goes. Coinciding neighbours are caught first, which avoids
        // dividing by zero.
        const bool degenerate =
            base < 1e-7f ? true : std::fabs(Cross(a, b, c)) / base < kCollinearDistance;
        if (degenerate) {
            p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
            if (i > 0) --i;  // the previous vertex may now be collinear too
        } else {
            ++i;
        }
    }
}

// Compares each point with the last one kept, so a run of tiny steps survives once it adds up to
// more than weld. Fewer than three points may come back; the caller checks.
std::vector<Vec2> Clean(std::span<const Vec2> in, float weld) {
    std::vector<Vec2> out;
    out.reserve(in.size());
    const float weld2 = weld * weld;
    for (Vec2 p : in)
        if (out.empty() || (p - out.back()).SqrLength() > weld2) out.push_back(p);
    while (out.size() > 1 && (out.front() - out.back()).SqrLength() <= weld2) out.pop_back();
    RemoveCollinear(out);
    return out;
}

bool IsConvex(const std::vector<Vec2>& p) {
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i)
        if (Cross(p[(i + n - 1) % n], p[i], p[(i + 1) % n]) <= 0) return false;
    return true;
}

// Inside or on the edge of the counter-clockwise triangle abc.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Cuts off convex corners whose triangle holds no other remaining vertex. Only idx shrinks; a
// square p0 to p3 gives p3, p0, p1 and then p1, p2, p3.
std::vector<std::vector<Vec2>> EarClip(const std::vector<Vec2>& p) {
    std::vector<std::vector<Vec2>> triangles;
    std::vector<size_t> idx(p.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    while (idx.size() > 3) {
        bool found = false;
        const size_t n = idx.size();
        for (size_t i = 0; i < n && !found; ++i) {
            const size_t ia = idx[(i + n - 1) % n], ib = idx[i], ic = idx[(i + 1) % n];
            const Vec2 a = p[ia], b = p[ib], c = p[ic];
            if (Cross(a, b, c) <= 0) continue;  // reflex: not an ear
            bool blocked = false;
            for (size_t j : idx) {
                if (j == ia || j == ib || j == ic) continue;
                const Vec2 q = p[j];
                // A vertex that repeats a corner's coordinates would count as inside and block the
                // ear.
                if (q == a || q == b || q == c) continue;
                if (InTriangle(q, a, b, c)) {
                    blocked = true;
                    break;
                }
            }
            if (blocked) continue;
            triangles.push_back({a, b, c});
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
            found = true;
        }
        // Nothing was removed, so another pass would loop forever.
        if (!found) {
            spdlog::warn("polygon collider is not simple: {} of its vertices left unused",
                         idx.size());
            return triangles;
        }
    }
    if (Cross(p[idx[0]], p[idx[1]], p[idx[2]]) > 0)
        triangles.push_back({p[idx[0]], p[idx[1]], p[idx[2]]});
    return triangles;
}

// Joins two counter-clockwise pieces across an edge they share when the result is convex and
// small enough.
std::optional<std::vector<Vec2>> TryMerge(const std::vector<Vec2>& a, const std::vector<Vec2>& b,
                                          int maxVertices) {
    const size_t n = a.size(), m = b.size();
    for (size_t k = 0; k < n; ++k) {
        const Vec2 u = a[k], v = a[(k + 1) % n];
        for (size_t l = 0; l < m; ++l) {
            // Both pieces run counter-clockwise, so a shared edge runs the opposite way in b.
            if (!(b[l] == v && b[(l + 1) % m] == u)) continue;
            std::vector<Vec2> merged;
            merged.reserve(n + m - 2);
            for (size_t i = 0; i < n; ++i) merged.push_back(a[(k + 1 + i) % n]);
            // Skips b's copies of v and u: two triangles give 3 + 3 - 2 = 4 vertices.
            for (size_t i = 2; i < m; ++i) merged.push_back(b[(l + i) % m]);
            const size_t s = merged.size();
            // The tolerance admits straight joints, which RemoveCollinear then drops before the
            // vertex limit is checked.
            for (size_t i = 0; i < s; ++i)
                if (Cross(merged[(i + s - 1) % s], merged[i], merged[(i + 1) % s]) < -1e-7f)
                    return std::nullopt;
            RemoveCollinear(merged);
            if (static_cast<int>(merged.size()) > maxVertices || merged.size() < 3)
                return std::nullopt;
            return merged;
        }
    }
    return std::nullopt;
}

}  // namespace

// Shoelace sum over the closed outline; an empty one gives 0.
float SignedArea(std::span<const Vec2> p) {
    float twice = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const Vec2 a = p[i], b = p[(i + 1) % n];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice * 0.5f;
}

std::vector<std::vector<Vec2>> DecomposeConvex(std::span<const Vec2> polygon, int maxVertices,
                                               float weld) {
    std::vector<Vec2> p = Clean(polygon, weld);
    if (p.size() < 3) return {};
    const float area = SignedArea(p);
    if (std::fabs(area) < kMinPieceArea) return {};
    if (area < 0) std::reverse(p.begin(), p.end());
    if (IsConvex(p) && static_cast<int>(p.size()) <= maxVertices) return {p};

    std::vector<std::vector<Vec2>> pieces = EarClip(p);
    // Restarts after each join, because the grown piece may fit one that was tried before. Each
    // join removes a piece, so the loop ends.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < pieces.size() && !merged; ++i)
            for (size_t j = i + 1; j < pieces.size() && !merged; ++j)
                if (auto joined = TryMerge(pieces[i], pieces[j], maxVertices)) {
                    pieces[i] = std::move(*joined);
                    pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
    }
    std::erase_if(pieces, [](const std::vector<Vec2>& piece) {
        return piece.size() < 3 || SignedArea(piece) < kMinPieceArea;
    });
    return pieces;
}

}  // namespace engine
