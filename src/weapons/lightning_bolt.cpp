/*
 * Times and draws a jagged bolt. Callers set startPoint and endPoint, ask RedrawDue once per frame
 * and call DrawBolt when it returns true.
 */
#include "weapons/lightning_bolt.h"

#include <algorithm>
#include <utility>

#include "engine/util/random.h"

bool LightningBolt::RedrawDue(float dt) {
    if (timer <= 0) {
        // Carries the overshoot over to keep the grid. With duration 0.05, a timer of 0.01 and dt
        // 0.03 leave -0.02; the next call returns true and restarts at 0.03.
        timer = duration + std::min(timer, 0.0f);
        return true;
    }
    timer -= dt;
    return false;
}

void LightningBolt::ClearLine() {
    if (engine::LineRenderer* line = lineRenderer.Get()) line->SetPositionCount(0);
    if (engine::LineRenderer* core = coreRenderer.Get()) core->SetPositionCount(0);
}

void LightningBolt::DrawBolt() {
    engine::LineRenderer* line = lineRenderer.Get();
    if (!line) return;
    if (manualMode) return ClearLine();
    line->SetPositions(BoltPoints(startPoint, endPoint, generations, chaosFactor));
    // Copies the finished points, since a second BoltPoints call would give the core a different
    // random shape.
    if (engine::LineRenderer* core = coreRenderer.Get()) core->SetPositions(line->positions);
}

std::vector<engine::Vec2> LightningBolt::BoltPoints(engine::Vec2 start, engine::Vec2 end,
                                                    int generations, float chaosFactor) {
    // Each generation doubles the segments, so this bounds the work: 6 generations give 64
    // segments and 65 points.
    if (generations > kMaxGenerations) return {};
    std::vector<std::pair<engine::Vec2, engine::Vec2>> segments{{start, end}}, next;
    float offset = chaosFactor * (end - start).Length();
    for (int g = 0; g < generations; ++g) {
        next.clear();
        for (const auto& [a, b] : segments) {
            const engine::Vec2 along = (b - a).Normalized();
            const engine::Vec2 side{-along.y, along.x};
            const engine::Vec2 mid = (a + b) * 0.5f + side * engine::Random::Range(-offset, offset);
            next.emplace_back(a, mid);
            next.emplace_back(mid, b);
        }
        std::swap(segments, next);
        // Halved along with the segments, so later bends are finer than the first.
        offset *= 0.5f;
    }
    std::vector<engine::Vec2> points;
    points.reserve(segments.size() + 1);
    points.push_back(segments.front().first);
    for (const auto& segment : segments) points.push_back(segment.second);
    return points;
}
