#pragma once

#include "engine/core/math.h"

namespace engine {

// Radial dead zone with rescaling: a deflection up to `deadZone` (0…1) reads 0, and the rest of
// the travel maps onto 0…1 so that small pushes past the dead zone still give small values. The
// result never exceeds length 1; its direction is the input's.
Vec2 ApplyDeadZone(Vec2 deflection, float deadZone);

// An on-screen stick dragged from its centre by `dragPixels` (screen pixels, y down): the axes
// (y up) of a knob whose travel is `radiusPixels`, clamped to the rim, after the dead zone.
Vec2 StickFromDrag(Vec2 dragPixels, float radiusPixels, float deadZone);

}  // namespace engine
