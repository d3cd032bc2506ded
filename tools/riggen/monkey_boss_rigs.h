#pragma once

#include "rig_builder.h"

namespace riggen {

// The jungle's great ape boss and the small stone-throwing monkeys it calls, facing +x with
// their origin on the ground under them.
Json BuildBossMonkeyRig();
Json BuildBossMonkeyMinionRig();

}  // namespace riggen
