/*
 * Builds the campaign's panels and mode controller into a scene and hands references to the UI
 * controller and the mode wrapper. GameController reads the wrapper's reference while it wakes, so
 * AddModeController has to run before GameController::Create.
 */
#include "modes/campaign_scene_setup.h"

#include "modes/campaign_mode_controller.h"
#include "modes/hud_lose.h"
#include "modes/hud_save_me.h"
#include "modes/hud_win.h"
#include "modes/mode_controller_wrapper.h"
#include "modes/ui_controller.h"

namespace CampaignSceneSetup {

void AddHudPanels(engine::Scene& scene, UIController& ui, engine::Transform& hud) {
    ui.hudWin = engine::Ref<engine::GameObject>(HudWin::Build(scene, hud).gameObject());
    ui.hudLose = engine::Ref<engine::GameObject>(HudLose::Build(scene, hud).gameObject());
    ui.hudSaveMe = engine::Ref<engine::GameObject>(HudSaveMe::Build(scene, hud).gameObject());
}

CampaignModeController& AddModeController(engine::Scene& scene, ModeControllerWrapper& modes) {
    auto& controller = scene.CreateObject("Campaign Mode Controller", &modes.transform())
                           .AddComponent<CampaignModeController>();
    // Stored as the base type, which lets GameController start either mode through the same calls.
    modes.campaignModeController = engine::Ref<BaseModeController>(controller);
    return controller;
}

}  // namespace CampaignSceneSetup
