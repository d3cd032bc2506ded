#include "engine/animation/curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// One coordinate of a cubic bezier from 0 to 1 with control values p1 and p2.
float Cubic(float s, float p1, float p2) {
    const float u = 1 - s;
    return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
}

float CubicSlope(float s, float p1, float p2) {
    const float u = 1 - s;
    return 3 * u * u * p1 + 6 * u * s * (p2 - p1) + 3 * s * s * (1 - p2);
}

}  // namespace

KeyCurve KeyCurve::Bezier(float cx1, float cy1, float cx2, float cy2) {
    KeyCurve c{CurveType::Bezier, std::clamp(cx1, 0.0f, 1.0f), cy1, std::clamp(cx2, 0.0f, 1.0f),
               cy2};
    for (int i = 1; i < kEighths; ++i)
        c.xAtEighths[i - 1] = Cubic(static_cast<float>(i) / kEighths, c.cx1, c.cx2);
    return c;
}

float KeyCurve::Apply(float t) const {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (type) {
        case CurveType::Linear:
            return t;
        case CurveType::Stepped:
            return 0;
        case CurveType::Bezier:
            break;
    }
    // Solve x(s) = t: Newton steps kept inside a shrinking bracket (x is monotonic in s), from
    // the eighth of the curve that holds t, entered where its chord crosses t.
    int eighth = 0;
    while (eighth < kEighths - 1 && xAtEighths[eighth] <= t) ++eighth;
    const float x0 = eighth == 0 ? 0 : xAtEighths[eighth - 1];
    const float x1 = eighth == kEighths - 1 ? 1 : xAtEighths[eighth];
    float lo = static_cast<float>(eighth) / kEighths, hi = lo + 1.0f / kEighths;
    float s = x1 > x0 ? lo + (hi - lo) * (t - x0) / (x1 - x0) : 0.5f * (lo + hi);
    for (int i = 0; i < 24; ++i) {
        const float x = Cubic(s, cx1, cx2) - t;
        if (std::fabs(x) < 1e-6f) break;
        if (x > 0)
            hi = s;
        else
            lo = s;
        const float slope = CubicSlope(s, cx1, cx2);
        float next = slope > 1e-6f ? s - x / slope : 0.5f * (lo + hi);
        if (next <= lo || next >= hi) next = 0.5f * (lo + hi);
        s = next;
    }
    return Cubic(s, cy1, cy2);
}

}  // namespace engine
