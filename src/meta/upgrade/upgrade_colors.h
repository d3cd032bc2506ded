#pragma once

#include "engine/core/math.h"
#include "framework/static_value.h"

// The colours the upgrade screens share: a value at its last level, a price that cannot be paid.
namespace upgrade_colors {
inline constexpr engine::Color kNormal{1, 1, 1, 1};
inline constexpr engine::Color kMaximum{0.36f, 0.93f, 0.42f, 1};
inline constexpr engine::Color kWarning = framework::StaticValue::colorNotEnoughMoney;
inline constexpr engine::Color kCard{0.09f, 0.13f, 0.2f, 0.92f};
inline constexpr engine::Color kCardEdge{0.98f, 0.74f, 0.2f, 1};
}  // namespace upgrade_colors
