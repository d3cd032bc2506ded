#pragma once

#include <string>

#include "engine/input/input.h"

namespace engine {

// Short labels for showing controls to the player: "J", "Space", "Esc", "LMB" for keys and mouse
// buttons; "A", "RB", "RT", "L3", "Start" for gamepad buttons (SDL's standard layout).
std::string ControlGlyph(const KeyControl& control);
std::string ControlGlyph(const PadControl& control);
// The first control bound to `action` for the device kind (keyboard and mouse, or gamepad; touch
// shows the keyboard's), as a glyph; "" when nothing is bound.
std::string ActionGlyph(const InputBindings& bindings, Action action, InputDevice device);

}  // namespace engine
