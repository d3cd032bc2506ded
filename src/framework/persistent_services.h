#pragma once

#include "engine/core/scene.h"

namespace framework {

// Creates the run-wide objects once at start-up: the sound manager, the scene fader, the
// main-thread dispatcher and the shared popup canvas with the loading screen and the
// instant-loading overlay. Each survives scene changes; calling this again makes nothing new.
void CreatePersistentServices(engine::Scene& scene);

}  // namespace framework
