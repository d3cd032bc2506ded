#pragma once

// Set-up shared by the benchmarks: the checkout's content and a scene that plays with the
// shipped weapon stats.
#include <filesystem>

#include "data/json_resource.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/resources/resources.h"
#include "framework/game_layers.h"
#include "framework/pooling_controller.h"
#include "weapons/weapon_templates.h"

namespace bench_support {

// The checkout's resources, found from this file's own path.
inline std::filesystem::path ShippedResources() {
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "resources";
}

// A headless engine reading the shipped content, its active scene with the game's physics
// layers, the pools and the weapon templates.
struct WeaponsScene {
    engine::Engine engine{engine::EngineConfig{true, 1, 8}};
    WeaponsScene() {
        engine::resources().SetRoot(ShippedResources());
        SetJsonResourceLoader(
            [](std::string_view path) { return engine::resources().LoadJson(path); });
        RegisterWeaponTemplates(engine.Templates());
        framework::GameLayers::SetUp(engine::PhysicsWorld::Of(engine.ActiveScene()));
        framework::PoolingController::GetOrCreate();
    }
};

}  // namespace bench_support
