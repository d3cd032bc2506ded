#pragma once

namespace engine {
class TemplateRegistry;
}

// Registers the hero templates: "Rambo/rambo_0".
void RegisterHeroTemplates(engine::TemplateRegistry& registry);
