#pragma once

#include <string>
#include <vector>

#include "engine/json/json.h"

namespace engine {
class GameObject;
}

// Builds a stage from a Tiled JSON map (.tmj, Tiled 1.8 or later) into `root`: the Map with
// its zones, walls, ground, trigger points, set pieces, decoration and parallax background.
// A map of class "MapSurvival" is a survival arena instead: a MapSurvival with its spawn
// locations, on the same ground, walls, decoration and background.
// The format is described in docs/content.md ("Stages"). Returns the authoring problems found
// (unknown classes, bad property types, dangling object references); what could be read is
// built all the same.
std::vector<std::string> BuildTiledMap(const engine::Json& tmj, engine::GameObject& root);
