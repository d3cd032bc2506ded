#pragma once

#include <string>
#include <vector>

namespace engine {
class TemplateRegistry;
}

// The survival arenas: every Tiled map under the resource root's "Map/Survival" folder,
// registered as the template "Map/Survival/<name>".
namespace SurvivalArenas {

inline constexpr const char* kFolder = "Map/Survival/";

// The arenas' template paths, sorted by name (so a seed picks the same arena everywhere).
std::vector<std::string> TemplatePaths();
void RegisterTemplates(engine::TemplateRegistry& templates);

}  // namespace SurvivalArenas
