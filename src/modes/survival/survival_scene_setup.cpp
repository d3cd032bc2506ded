/*
 * Assembles the survival parts of the scene and hands references to them to the objects that use
 * them later. AddHudPanels fills the HUD controller's survival references, and AddModeController
 * puts the mode controller and the bomb strike on one new object below the wrapper.
 */
#include "modes/survival/survival_scene_setup.h"

#include "enemies/enemy_templates.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/template_registry.h"
#include "modes/mode_controller_wrapper.h"
#include "modes/survival/hud_survival_guide.h"
#include "modes/survival/hud_survival_result.h"
#include "modes/survival/survival_mode_controller.h"
#include "modes/survival/ui_mode_survival.h"
#include "modes/survival_bomb_strike.h"
#include "modes/ui_controller.h"
#include "stage/survival/arena_templates.h"

namespace SurvivalSceneSetup {

void AddHudPanels(engine::Scene& scene, UIController& ui, engine::Transform& hud) {
    // Without a survival node the in-game part is skipped, yet the guide and result panels are
    // still built.
    if (engine::GameObject* node = ui.modeSurvivalUI.Get())
        UIModeSurvival::Build(scene, node->transform());
    ui.hudSurvivalGuide =
        engine::Ref<engine::GameObject>(HudSurvivalGuide::Build(scene, hud).gameObject());
    ui.hudSurvivalResult =
        engine::Ref<engine::GameObject>(HudSurvivalResult::Build(scene, hud).gameObject());
}

SurvivalModeController& AddModeController(engine::Scene& scene, ModeControllerWrapper& modes) {
    engine::GameObject& object = scene.CreateObject("Survival Mode Controller", &modes.transform());
    auto& controller = object.AddComponent<SurvivalModeController>();
    object.AddComponent<SurvivalBombStrike>();
    controller.mapTemplates = SurvivalArenas::TemplatePaths();
    const engine::TemplateRegistry& templates = engine::Engine::Current().Templates();
    // The predicate looks a kind up by its template path, so a kind without a registered template
    // is reported as missing.
    controller.enemyGroups = SurvivalEnemyGroups::Available(
        [&templates](int kind) { return templates.Has(EnemyTemplatePath(kind)); });
    modes.survivalModeController = engine::Ref<BaseModeController>(controller);
    return controller;
}

}  // namespace SurvivalSceneSetup
