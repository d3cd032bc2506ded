#pragma once

#include <limits>
#include <string>

#include "engine/json/json.h"

namespace contentgen {

// A number that depends on a level L (1-based):
//     value(L) = base * mul^(L - 1) + add * (L - 1), clamped to [min, max],
// then rounded to the nearest multiple of `step` (halves to even). A step below 1 must be a
// power of ten (0.1, 0.01, ...) so that the rounded value prints without binary noise.
struct Curve {
    double base = 0;
    double mul = 1;
    double add = 0;
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    double step = 0.01;

    double At(int level) const;
};

// Reads a curve. A JSON number is a constant. An object holds any of the keys base, mul, add,
// min, max and step; keys it lacks are taken from `defaults` (an object or null), then from
// `defaultStep` for the step and from Curve's defaults. Anything else is an error, thrown as
// ContentError with `where` in its message.
Curve ParseCurve(const engine::Json& json, const engine::Json& defaults, double defaultStep,
                 const std::string& where);

}  // namespace contentgen
