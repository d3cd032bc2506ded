#pragma once

#include <functional>
#include <string>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace framework::ui_builders {

// The few building blocks every screen of the game is assembled from. Positions are canvas
// units (1280 × 720 reference, y down) relative to the anchor.

// A full-size node with a plain colour (or a drawable) that catches the pointer.
engine::ui::Image& Panel(engine::Scene& scene, engine::Transform& parent, std::string name,
                         engine::Color color, std::string drawable = {});
engine::ui::Image& Picture(engine::Scene& scene, engine::Transform& parent, std::string name,
                           std::string drawable, engine::Vec2 anchor, engine::Vec2 size,
                           engine::Vec2 position = {});
engine::ui::Text& Label(engine::Scene& scene, engine::Transform& parent, std::string name,
                        std::string text, float fontSize, engine::Vec2 anchor, engine::Vec2 size,
                        engine::Vec2 position = {},
                        engine::ui::TextAnchor align = engine::ui::TextAnchor::MiddleCenter);
// A rounded button with a centred bold caption; clicks play the click sound.
engine::ui::Button& TextButton(engine::Scene& scene, engine::Transform& parent, std::string name,
                               std::string caption, engine::Vec2 anchor, engine::Vec2 size,
                               engine::Vec2 position, std::function<void()> onClick,
                               engine::Color color = {0.95f, 0.62f, 0.12f, 1});

}  // namespace framework::ui_builders
