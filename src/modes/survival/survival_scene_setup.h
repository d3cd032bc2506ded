#pragma once

#include "engine/core/scene.h"

class ModeControllerWrapper;
class SurvivalModeController;
class UIController;

// The survival mode's parts of the "GamePlay" scene.
namespace SurvivalSceneSetup {

// The survival HUD in the in-game panel's survival node, and the guide and result panels under
// the HUD canvas node, set on the HUD.
void AddHudPanels(engine::Scene& scene, UIController& ui, engine::Transform& hud);
// The survival mode controller (with the arenas, the enemy groups whose kinds are built, and
// the bomb strike) under the wrapper's object, set as its survival controller.
SurvivalModeController& AddModeController(engine::Scene& scene, ModeControllerWrapper& modes);

}  // namespace SurvivalSceneSetup
