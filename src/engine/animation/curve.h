#pragma once

#include <array>
#include <cstdint>

namespace engine {

enum class CurveType : uint8_t { Linear, Stepped, Bezier };

// How a keyed value travels from one key to the next. A bezier runs from (0,0) to (1,1) through
// the control points (cx1, cy1) and (cx2, cy2): x is the fraction of time between the keys, y the
// fraction of the value change.
struct KeyCurve {
    CurveType type = CurveType::Linear;
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;
    // A bezier's x at s = 1/8 … 7/8: solving x(s) = t starts in the right eighth, next to the root
    // (curves are applied for every keyed bone of every unit, every frame).
    static constexpr int kEighths = 8;
    std::array<float, kEighths - 1> xAtEighths{};

    static constexpr KeyCurve Linear() { return {}; }
    static constexpr KeyCurve Stepped() { return {CurveType::Stepped}; }
    // Control x values are clamped to 0…1 so that the curve is a function of time.
    static KeyCurve Bezier(float cx1, float cy1, float cx2, float cy2);

    // Fraction of the value change reached at time fraction t (0…1).
    float Apply(float t) const;
};

}  // namespace engine
