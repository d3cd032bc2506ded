/*
 * Finds the survival arena maps on disk and registers a builder for each one. The same string is
 * the template's name and the resource path its builder loads, so the two cannot drift apart.
 */
#include "stage/survival/arena_templates.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/game_object.h"
#include "engine/core/template_registry.h"
#include "engine/resources/resources.h"
#include "stage/tiled_map_builder.h"

namespace SurvivalArenas {

std::vector<std::string> TemplatePaths() {
    std::vector<std::string> paths;
    std::error_code error;
    const std::filesystem::path folder = engine::resources().Root() / kFolder;
    // With the error code, a missing folder gives an empty list instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".tmj")
            paths.push_back(kFolder + entry.path().stem().string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

void RegisterTemplates(engine::TemplateRegistry& templates) {
    // Each builder keeps its own copy of the path, because this list is gone once the loop ends.
    for (const std::string& path : TemplatePaths())
        templates.Register(path, [path](engine::GameObject& root) {
            const auto json = engine::resources().LoadJson(path);
            if (!json) return;
            for (const std::string& problem : BuildTiledMap(*json, root))
                spdlog::error("{}: {}", path, problem);
        });
}

}  // namespace SurvivalArenas
