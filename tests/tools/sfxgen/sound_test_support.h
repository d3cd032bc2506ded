#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "sfxgen/recipe.h"

namespace sfxgen::testing {

inline RecipeBook Book(const std::string& json) {
    return ParseRecipes(nlohmann::ordered_json::parse(json));
}

// Upward zero crossings: one per cycle of a periodic wave.
template <typename T>
int RisingCrossings(const std::vector<T>& x) {
    int n = 0;
    for (size_t i = 1; i < x.size(); ++i) n += (x[i - 1] < 0 && x[i] >= 0);
    return n;
}

template <typename T>
double Rms(const std::vector<T>& x, size_t from = 0) {
    double e = 0;
    for (size_t i = from; i < x.size(); ++i) e += static_cast<double>(x[i]) * x[i];
    return std::sqrt(e / static_cast<double>(x.size() - from));
}

// How sharply the signal bends at the loop seam (x[L-1] → x[0] → x[1]) compared with the
// sharpest bend inside: a ratio well above 1 is a click each time the loop comes round.
template <typename T>
double SeamBendRatio(const std::vector<T>& x) {
    auto bend = [&](size_t a, size_t b, size_t c) {
        return std::abs(static_cast<double>(x[a]) - 2.0 * x[b] + static_cast<double>(x[c]));
    };
    double inside = 0;
    for (size_t i = 1; i + 1 < x.size(); ++i) inside = std::max(inside, bend(i - 1, i, i + 1));
    const size_t last = x.size() - 1;
    const double seam = std::max(bend(last, 0, 1), bend(last - 1, last, 0));
    return inside > 0 ? seam / inside : (seam > 0 ? 1e9 : 0.0);
}

}  // namespace sfxgen::testing
