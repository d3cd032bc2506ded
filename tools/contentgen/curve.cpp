/*
 * Turns a number or curve object into a Curve and evaluates it for a level. ParseCurve fills each
 * value from the object, then from the defaults, then from the struct's own values, and refuses
 * steps and bounds that At could not work with. At relies on those checks and repeats none of
 * them.
 */
#include "contentgen/curve.h"

#include <cmath>

#include "contentgen/content_error.h"

namespace contentgen {
namespace {

double RoundToStep(double value, double step) {
    if (step >= 1) return std::nearbyint(value / step) * step;
    // Dividing by the exact integer 1/step gives the double nearest to the decimal value.
    const double inverse = std::nearbyint(1 / step);
    // With step 0.01 the value 2.346 becomes 234.6, then 235, then 2.35; multiplying 235 by 0.01
    // could leave a binary tail.
    return std::nearbyint(value * inverse) / inverse;
}

bool IsPowerOfTenBelowOne(double step) {
    const double inverse = std::nearbyint(1 / step);
    // The tolerance absorbs the inexact binary form of steps such as 0.1. The loop then compares
    // exactly: 0.01 gives 100 and passes, 0.05 gives 20 and fails.
    if (std::fabs(inverse * step - 1) > 1e-9) return false;
    double p = 1;
    while (p < inverse) p *= 10;
    return p == inverse;
}

double NumberAt(const engine::Json& object, const engine::Json& defaults, const char* key,
                double fallback, const std::string& where) {
    const engine::Json* source = nullptr;
    if (object.contains(key)) {
        source = &object[key];
    } else if (defaults.is_object() && defaults.contains(key)) {
        source = &defaults[key];
    }
    if (!source) return fallback;
    if (!source->is_number()) throw ContentError(where + "." + key + " must be a number");
    return source->get<double>();
}

}  // namespace

double Curve::At(int level) const {
    const double n = level - 1;
    double value = base * std::pow(mul, n) + add * n;
    // Clamping comes before rounding, so a bound that is no multiple of the step is rounded as
    // well: max 2.7 with step 1 yields 3.
    value = std::fmax(min, std::fmin(max, value));
    return RoundToStep(value, step);
}

Curve ParseCurve(const engine::Json& json, const engine::Json& defaults, double defaultStep,
                 const std::string& where) {
    Curve curve;
    curve.step = defaultStep;
    // A plain number ignores the defaults altogether, so no growth is applied to it.
    if (json.is_number()) {
        curve.base = json.get<double>();
        return curve;
    }
    if (!json.is_object()) throw ContentError(where + " must be a number or a curve object");
    static constexpr const char* kKeys[] = {"base", "mul", "add", "min", "max", "step"};
    for (const auto& [key, value] : json.items()) {
        bool known = false;
        for (const char* k : kKeys) known = known || key == k;
        if (!known) throw ContentError(where + ": unknown curve key \"" + key + "\"");
    }
    if (!json.contains("base") && !(defaults.is_object() && defaults.contains("base")))
        throw ContentError(where + " has no base");
    curve.base = NumberAt(json, defaults, "base", 0, where);
    curve.mul = NumberAt(json, defaults, "mul", curve.mul, where);
    curve.add = NumberAt(json, defaults, "add", curve.add, where);
    curve.min = NumberAt(json, defaults, "min", curve.min, where);
    curve.max = NumberAt(json, defaults, "max", curve.max, where);
    curve.step = NumberAt(json, defaults, "step", curve.step, where);
    // Written as a negation so that NaN is refused along with zero and negative steps.
    if (!(curve.step > 0) || (curve.step < 1 && !IsPowerOfTenBelowOne(curve.step)) ||
        (curve.step >= 1 && curve.step != std::trunc(curve.step)))
        throw ContentError(where + ".step must be a whole number or 0.1, 0.01, ...");
    if (curve.min > curve.max) throw ContentError(where + ": min is above max");
    return curve;
}

}  // namespace contentgen
