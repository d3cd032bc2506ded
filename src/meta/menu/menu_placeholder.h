#pragma once

#include <string>

#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

// A menu panel whose screen arrives with a later update: its title, a plain line saying what is
// coming, and BACK (also the back key). Its "Mount" node is where that screen is put.
struct MenuPlaceholder {
    static engine::ui::Image& Create(engine::Scene& scene, engine::Transform& parent,
                                     const std::string& name, const std::string& title,
                                     const std::string& text, const std::string& icon);
    // The panel's explanatory line (the tournament's changes with the player's progress).
    static engine::ui::Text* TextOf(engine::GameObject& panel);
};
