#include "framework/math_utils.h"

#include <cmath>

namespace framework::MathUtils {

float CalculateLaunchSpeed(float x, float y, float g, float theta) {
    const float c = std::cos(theta);
    const float denominator = 2 * x * std::sin(theta) + 2 * y * c;
    // A vertical launch, or a target the arc cannot reach, has no real speed: answer none
    // rather than NaN or infinity, which would fling the projectile out of the world.
    if (c <= 0 || denominator <= 0 || g < 0) return 0;
    return std::sqrt(g) * x * std::sqrt(1 / c) / std::sqrt(denominator);
}

engine::Vec3 ProjectVectorOnPlane(engine::Vec3 n, engine::Vec3 v) {
    const float d = v.x * n.x + v.y * n.y + v.z * n.z;
    return {v.x - n.x * d, v.y - n.y * d, v.z - n.z * d};
}

}  // namespace framework::MathUtils
