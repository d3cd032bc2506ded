#include "sfxgen/dsp_math.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace sfxgen {

namespace {

// 1/k! for the Taylor series below, folded at compile time (IEEE arithmetic, as at run time).
constexpr auto kInverseFactorials = [] {
    std::array<double, 24> c{};
    double f = 1.0;
    for (size_t k = 0; k < c.size(); ++k) {
        if (k > 0) f *= static_cast<double>(k);
        c[k] = 1.0 / f;
    }
    return c;
}();

}  // namespace

double Sin2Pi(double phase) {
    // Reduce to [-0.5, 0.5) cycles, fold into [-0.25, 0.25] by symmetry, then a Taylor series
    // in t = 2πx (|t| <= π/2, truncation error below 1e-17).
    double x = Frac(phase + 0.5) - 0.5;
    if (x > 0.25) x = 0.5 - x;
    if (x < -0.25) x = -0.5 - x;
    const double t = 2.0 * kPi * x;
    const double t2 = t * t;
    double sum = 0.0;  // Horner form of t − t³/3! + t⁵/5! − … − t²¹/21!
    for (int k = 10; k >= 0; --k)
        sum = sum * t2 + (k % 2 ? -1.0 : 1.0) * kInverseFactorials[2 * k + 1];
    return sum * t;
}

double Exp2(double x) {
    if (x > 1000.0) return HUGE_VAL;
    if (x < -1000.0) return 0.0;
    const double n = std::floor(x + 0.5);
    const double y = (x - n) * kLn2;  // |y| <= ln2 / 2
    double sum = 0.0;                 // Horner form of e^y to y¹³/13!
    for (int k = 13; k >= 0; --k) sum = sum * y + kInverseFactorials[k];
    return std::ldexp(sum, static_cast<int>(n));
}

double Log(double x) {
    if (!(x > 0.0)) return -HUGE_VAL;
    int e = 0;
    double m = std::frexp(x, &e);  // x = m·2^e, m in [0.5, 1)
    if (m < 0.70710678118654752440) {
        m *= 2.0;
        --e;
    }
    // ln m = 2·atanh(s), s = (m-1)/(m+1), |s| < 0.172.
    const double s = (m - 1.0) / (m + 1.0);
    const double s2 = s * s;
    double term = s;
    double sum = s;
    for (int k = 1; k <= 12; ++k) {
        term *= s2;
        sum += term / static_cast<double>(2 * k + 1);
    }
    return 2.0 * sum + static_cast<double>(e) * kLn2;
}

double Tanh(double x) {
    if (x > 20.0) return 1.0;
    if (x < -20.0) return -1.0;
    const double e = Exp(2.0 * x);
    return (e - 1.0) / (e + 1.0);
}

}  // namespace sfxgen
