#pragma once

#include "rig_builder.h"

namespace riggen {

// The enemy vehicles' and animals' rigs (resources/Rig/<name>.json).
Json BuildTankRig();        // "tank": hull, wheels, turret and barrel
Json BuildTankCannonRig();  // "tank_cannon": the same hull with a lobbing mortar
Json BuildHelicopterRig();  // "helicopter": body, main and tail rotors
Json BuildBomberRig();      // "bomber": the plane, its propeller and bomb bay
Json BuildSpiderRig();      // "spider": body, head and eight legs
Json BuildMonkeyRig();      // "monkey": a great ape with a fist bone for its arm trigger
Json BuildMarineRig();      // "marine": a frogman with a knife

}  // namespace riggen
