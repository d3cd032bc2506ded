#pragma once

#include "engine/core/component.h"
#include "modes/base_mode_controller.h"

// Holds the scene's two mode controllers; the game controller keeps the one the mode asks for.
class ModeControllerWrapper : public engine::Component {
  public:
    engine::Ref<BaseModeController> campaignModeController;
    engine::Ref<BaseModeController> survivalModeController;
};
