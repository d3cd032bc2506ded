/*
 * Turns a list of points into a ribbon of triangles with soft edges. WorldPoints prepares the
 * path, BuildMesh lays four vertices across it at each point and joins neighbouring points with
 * quads, and Draw submits the result untextured. WorldBounds measures the same prepared path, so
 * bounds and mesh follow the same points.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"

namespace engine {

namespace {
Vec2 Perp(Vec2 v) {
    return {-v.y, v.x};
}
}  // namespace

void LineRenderer::SetPosition(int index, Vec2 p) {
    if (index >= 0 && index < PositionCount()) positions[index] = p;
}

Vec2 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < PositionCount() ? positions[index] : Vec2{};
}

std::vector<Vec2> LineRenderer::WorldPoints() const {
    std::vector<Vec2> pts = positions;
    if (!useWorldSpace) {
        const Affine2& m = transform().LocalToWorld();
        for (Vec2& p : pts) p = m.Apply(p);
    }
    // A loop is closed before duplicates are dropped, so a path whose last point already equals
    // its first gains no zero-length segment.
    if (loop && pts.size() > 2) pts.push_back(pts.front());
    // Repeated points have no direction: drop them.
    pts.erase(std::unique(pts.begin(), pts.end(),
                          [](Vec2 a, Vec2 b) { return (a - b).SqrLength() < 1e-12f; }),
              pts.end());
    return pts;
}

void LineRenderer::BuildMesh(float feather, std::vector<Vertex>& vertices,
                             std::vector<int>& indices) const {
    const std::vector<Vec2> pts = WorldPoints();
    const size_t n = pts.size();
    if (n < 2) return;
    std::vector<float> along(n, 0);
    for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + Vec2::Distance(pts[i - 1], pts[i]);
    const float total = along.back() > 0 ? along.back() : 1;
    // n includes the repeated first point: a closed triangle has 4 points here.
    const bool closed = loop && n > 3 && pts.front() == pts.back();

    // Indices count from the vertices already present, so a caller can append several lines to one
    // mesh.
    const int base = static_cast<int>(vertices.size());
    for (size_t i = 0; i < n; ++i) {
        const float t = along[i] / total;
        const float half = std::max(0.0f, mathf::LerpUnclamped(startWidth, endWidth, t)) / 2;
        Color c = Color::Lerp(startColor, endColor, t);
        // A line thinner than the feather fades instead of thinning further.
        const float core = std::max(0.0f, half - feather / 2);
        // With feather 1 and half 0.25, core is 0 and alpha is multiplied by 0.5. At half =
        // feather / 2 the factor reaches 1, so the fade begins without a jump.
        if (half < feather / 2) c.a *= half * 2 / std::max(feather, 1e-6f);

        // On a closed line both copies of the first point take their directions across the seam
        // and get the same normal, which leaves no gap there.
        const Vec2 prev = i > 0 ? pts[i] - pts[i - 1] : (closed ? pts[n - 1] - pts[n - 2] : Vec2{});
        const Vec2 next = i + 1 < n ? pts[i + 1] - pts[i] : (closed ? pts[1] - pts[0] : Vec2{});
        const Vec2 dp = prev.Normalized(), dn = next.Normalized();
        // When the line doubles back on itself the two directions cancel out, so the next
        // segment's direction is used instead.
        const Vec2 tangent =
            (dp + dn).SqrLength() > 1e-8f ? (dp + dn).Normalized() : (dn.SqrLength() > 0 ? dn : dp);
        Vec2 normal = Perp(tangent);
        // Miter: keep the offset edges parallel to both segments, limited at sharp turns.
        const Vec2 segNormal = Perp(dn.SqrLength() > 0 ? dn : dp);
        // A right-angle turn has cosHalf of about 0.71 and a miter of about 1.41. The floor of 0.5
        // limits the miter to 2.
        const float cosHalf = std::fabs(Vec2::Dot(normal, segNormal));
        const float miter = 1.0f / std::max(cosHalf, 0.5f);
        normal *= miter;

        const Rgba8 solid = ToRgba8(c);
        const Rgba8 clear{solid.r, solid.g, solid.b, 0};
        const Vec2 p = pts[i];
        const Vec2 offsets[4] = {normal * (core + feather), normal * core, -normal * core,
                                 -normal * (core + feather)};
        const Rgba8 colors[4] = {clear, solid, solid, clear};
        for (int k = 0; k < 4; ++k) {
            const Vec2 q = p + offsets[k];
            vertices.push_back({q.x, q.y, colors[k], 0, 0});
        }
    }
    // Each segment becomes three quads side by side: soft edge, solid core, soft edge.
    for (size_t i = 0; i + 1 < n; ++i) {
        const int a = base + static_cast<int>(i) * 4, b = a + 4;
        for (int k = 0; k < 3; ++k) {
            indices.insert(indices.end(), {a + k, a + k + 1, b + k + 1, a + k, b + k + 1, b + k});
        }
    }
}

void LineRenderer::Draw(DrawContext& context) {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    // The feather is one logical pixel in view units: 0.02 at 50 pixels per unit.
    BuildMesh(1.0f / std::max(context.PixelsPerUnit(), 1e-6f), vertices, indices);
    if (!indices.empty()) context.Mesh(nullptr, vertices, indices, blend);
}

bool LineRenderer::WorldBounds(RectF& bounds) const {
    const std::vector<Vec2> pts = WorldPoints();
    if (pts.empty()) return false;
    // A miter can double the half width, so the pad is the full width.
    const float pad = std::max(startWidth, endWidth);
    const RectF r = RectF::FromPoints(pts.data(), static_cast<int>(pts.size()));
    bounds = {r.x - pad, r.y - pad, r.w + 2 * pad, r.h + 2 * pad};
    return true;
}

}  // namespace engine
