#pragma once

#include "rig_builder.h"

namespace riggen {

// The war submarine boss, facing +x (bow) with its origin a unit above the waterline, where its
// marines come up to fight.
Json BuildSubmarineRig();

}  // namespace riggen
