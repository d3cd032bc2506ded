#pragma once

#include "engine/core/component.h"

namespace engine::ui {

// Clips the drawing and the pointer input of its object's subtree to the object's rect.
// Enabled or disabled like any component.
class Mask : public Component {};

}  // namespace engine::ui
