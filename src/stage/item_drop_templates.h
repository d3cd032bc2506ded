#pragma once

#include "engine/core/template_registry.h"

// Registers the pick-up templates ("Item Drop/item_drop_health", "Item Drop/item_drop_coin",
// "Item Drop/item_drop_gun").
void RegisterItemDropTemplates(engine::TemplateRegistry& templates);
