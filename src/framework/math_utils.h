#pragma once

#include "engine/core/math.h"

namespace framework::MathUtils {

inline constexpr float DOUBLE_PI = 6.2831855f;
inline constexpr float HALF_PI = 1.5707964f;

// Launch speed that carries a projectile fired at angle theta (radians) over a horizontal
// distance x onto a target y below the launch point, under gravity g. Returns 0 when no speed
// reaches it (the target is above the arc's reach for that angle).
float CalculateLaunchSpeed(float x, float y, float g, float theta);

// v without its component along the unit normal n.
engine::Vec3 ProjectVectorOnPlane(engine::Vec3 normal, engine::Vec3 v);

}  // namespace framework::MathUtils
