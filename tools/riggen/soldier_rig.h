#pragma once

#include "rig_builder.h"

namespace riggen {

// The soldier rig shared by the hero and the infantry enemies (resources/Rig/soldier.json).
Json BuildSoldierRig();

}  // namespace riggen
