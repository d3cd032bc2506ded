#pragma once

#include <memory>
#include <string>

#include "engine/animation/rig_data.h"

namespace engine {

// A rig by resource path ("Rig/soldier"). Rigs are read-only once parsed, so each path is
// parsed once per process and shared; null (logged) when missing or unusable.
std::shared_ptr<const RigData> LoadRigResource(const std::string& resourcePath);

}  // namespace engine
