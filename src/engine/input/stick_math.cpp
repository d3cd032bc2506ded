/*
 * Turns stick deflections and pixel drags into axis values under one dead-zone rule.
 */
#include "engine/input/stick_math.h"

namespace engine {

Vec2 ApplyDeadZone(Vec2 deflection, float deadZone) {
    const float length = deflection.Length();
    if (length <= deadZone || length == 0) return {};
    // With a dead zone of 0.2, a length of 0.6 becomes 0.4 / 0.8 = 0.5.
    const float scaled = std::min(1.0f, (length - deadZone) / (1.0f - deadZone));
    return deflection * (scaled / length);
}

Vec2 StickFromDrag(Vec2 dragPixels, float radiusPixels, float deadZone) {
    if (radiusPixels <= 0) return {};
    const Vec2 deflection{dragPixels.x / radiusPixels, -dragPixels.y / radiusPixels};
    return ApplyDeadZone(deflection, deadZone);
}

}  // namespace engine
