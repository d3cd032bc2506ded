#pragma once

#include "rig_builder.h"

namespace riggen {

// The three bosses of the first maps, facing +x with their origin on the ground under them (the
// Venom's under its body, where it clings).
Json BuildMegatankRig();
Json BuildMegatronRig();
Json BuildVenomRig();

}  // namespace riggen
