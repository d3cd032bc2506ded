/*
 * Registers the builders that turn template paths into stage objects. The two aircraft triggers
 * share one builder, differing in their component; each Tiled map gets a builder of its own, found
 * by listing the Map folder. Maps are parsed when their template is built, not here, so a broken
 * one does not show up at registration.
 */
#include "stage/stage_templates.h"

#include <spdlog/spdlog.h>

#include <filesystem>

#include "engine/core/game_object.h"
#include "engine/core/template_registry.h"
#include "engine/physics/shape_colliders.h"
#include "engine/resources/resources.h"
#include "framework/game_layers.h"
#include "framework/static_value.h"
#include "stage/tiled_map_builder.h"
#include "stage/trigger_point_bomber.h"
#include "stage/trigger_point_helicopter.h"

namespace {

constexpr float kAircraftTriggerSize = 1.5f;

template <class Trigger>
void RegisterAircraftTrigger(engine::TemplateRegistry& templates, const char* path) {
    templates.Register(path, [](engine::GameObject& root) {
        root.SetLayer(framework::GameLayers::SENSOR);
        // A tall box: the hero walks through it at any height.
        root.AddComponent<engine::BoxCollider2D>(engine::Vec2{kAircraftTriggerSize, 20})
            .SetTrigger(true);
        root.AddComponent<Trigger>();
    });
}

}  // namespace

std::string MapTemplatePath(std::string_view stageId) {
    return std::string(framework::StaticValue::PATH_MAP) + std::string(stageId);
}

void RegisterStageTemplates(engine::TemplateRegistry& templates) {
    RegisterAircraftTrigger<TriggerPointBomber>(templates,
                                                framework::StaticValue::PATH_TRIGGER_POINT_BOMBER);
    RegisterAircraftTrigger<TriggerPointHelicopter>(
        templates, framework::StaticValue::PATH_TRIGGER_POINT_HELICOPTER);

    const std::filesystem::path folder = engine::resources().Root() / "Map";
    std::error_code error;
    // With the error code, a missing folder gives no iterations and the warning below instead of
    // an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".tmj") continue;
        // The stem drops only the last extension, so 1.1.tmj registers stage 1.1.
        const std::string stageId = entry.path().stem().string();
        const std::string path = MapTemplatePath(stageId);
        // The path is captured by value because the builder outlives this loop pass.
        templates.Register(path, [path](engine::GameObject& root) {
            const auto json = engine::resources().LoadJson(path);
            if (!json) return;
            // Problems are logged but the map stays as far as it was built.
            if (const auto problems = BuildTiledMap(*json, root); !problems.empty())
                for (const std::string& problem : problems) spdlog::error("{}: {}", path, problem);
        });
    }
    if (error) spdlog::warn("stage: no Map folder under the resource root ({})", error.message());
}
