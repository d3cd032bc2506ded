#pragma once

#include "engine/core/scene.h"

class CampaignModeController;
class ModeControllerWrapper;
class UIController;

// The campaign's parts of the "GamePlay" scene.
namespace CampaignSceneSetup {

// The win, lose and revive panels under the HUD canvas node, set on the HUD.
void AddHudPanels(engine::Scene& scene, UIController& ui, engine::Transform& hud);
// The campaign mode controller under the wrapper's object, set as its campaign controller.
CampaignModeController& AddModeController(engine::Scene& scene, ModeControllerWrapper& modes);

}  // namespace CampaignSceneSetup
