#pragma once

#include <string>

#include "engine/core/engine.h"

namespace app {

struct GameSceneOptions {
    std::string dataDir;  // --data-dir; empty: BRINDLE_DATA_DIR, else the platform's folder
    bool euBuild = false;
    std::string services;  // --services; empty: the stored address, else the local server
};

// Creates the run-wide services (sound, fader, dispatcher, loading screens) and registers the
// game's scenes: the first scene, "Login", "Menu" and "GamePlay". The first scene is registered
// first, so it is the one to load at start-up.
void RegisterGameScenes(engine::Engine& engine, const GameSceneOptions& options);

}  // namespace app
