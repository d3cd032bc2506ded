#include "stage/tiled_map_builder.h"

#include "engine/core/game_object.h"
#include "stage/map.h"

std::vector<std::string> BuildTiledMap(const engine::Json& /*tmj*/, engine::GameObject& root) {
    root.AddComponent<Map>();
    return {"the Tiled reader is not built yet"};
}
