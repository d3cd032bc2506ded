#pragma once

#include <string>
#include <string_view>

namespace engine {
class TemplateRegistry;
}

// The template path of a stage's map: "Map/" + stage id (its file is resources/Map/<id>.tmj).
std::string MapTemplatePath(std::string_view stageId);

// Registers "Map/<stage id>" for every Tiled map under the resource root's Map folder, and the
// aircraft trigger point templates the maps create ("Objects/trigger_point_bomber",
// "Objects/trigger_point_helicopter").
void RegisterStageTemplates(engine::TemplateRegistry& templates);
