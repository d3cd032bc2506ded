/*
 * Evaluates a breakpoint curve at a given time by scanning for the segment that contains it and
 * interpolating there.
 */
#include "sfxgen/curve.h"

#include <cstddef>

#include "sfxgen/dsp_math.h"

namespace sfxgen {

Curve::Curve(std::vector<std::pair<double, double>> points, bool geometric)
    : points_(std::move(points)), geometric_(geometric) {}

double Curve::At(double t) const {
    if (points_.empty()) return 0.0;
    if (t <= points_.front().first) return points_.front().second;
    if (t >= points_.back().first) return points_.back().second;
    std::size_t i = 1;
    while (points_[i].first < t) ++i;
    const auto& [t0, v0] = points_[i - 1];
    const auto& [t1, v1] = points_[i];
    const double x = t1 > t0 ? (t - t0) / (t1 - t0) : 1.0;
    // Equal time steps multiply by equal ratios: halfway from 100 to 400 gives 100 * 2^(0.5 * 2) =
    // 200, not 250.
    if (geometric_) return v0 * Exp2(x * Log2(v1 / v0));
    return v0 + (v1 - v0) * x;
}

}  // namespace sfxgen
