#pragma once

#include "rig_builder.h"

namespace riggen {

// The professor in his hover pod, facing +x with the origin under the pod, and one satellite of
// his ring, centred on its origin and firing along +x.
Json BuildProfessorRig();
Json BuildProfessorSatelliteRig();

}  // namespace riggen
