/*
 * Sets the homing missile's seek timing and turns it at release.
 */
#include "weapons/homing_missile.h"

#include <cmath>

HomingMissile::HomingMissile() {
    delaySeek = 0.01f;
    timeOutChase = 2.5f;
}

// From a rotation of 0, index 2 gives 90 degrees, the direction (0, 1); index 0 keeps the course.
void HomingMissile::Rotate(int index) {
    const float degrees = transform().Rotation() + kFanStepDegrees * static_cast<float>(index);
    const float radians = degrees * engine::kDeg2Rad;
    PlaceAt(transform().Position(), {std::cos(radians), std::sin(radians)});
}
