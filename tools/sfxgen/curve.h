#pragma once

#include <utility>
#include <vector>

namespace sfxgen {

// A value over time: a constant, or breakpoints (seconds, value) joined by straight lines and
// held flat before the first and after the last. Geometric curves join points exponentially,
// which is how cut-off frequencies should move; they need positive values.
class Curve {
  public:
    Curve() = default;
    explicit Curve(double constant) : points_{{0.0, constant}} {}
    Curve(std::vector<std::pair<double, double>> points, bool geometric);

    double At(double t) const;
    bool IsConstant() const { return points_.size() <= 1; }
    bool IsZero() const { return points_.empty() || (IsConstant() && points_[0].second == 0.0); }
    // Time of the last breakpoint (0 for a constant).
    double EndTime() const { return points_.empty() ? 0.0 : points_.back().first; }

  private:
    std::vector<std::pair<double, double>> points_;
    bool geometric_ = false;
};

}  // namespace sfxgen
