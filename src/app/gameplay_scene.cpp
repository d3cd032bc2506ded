/*
 * Assembles the battlefield in a fixed order: camera, physics, effects, HUD, mode wrapper, hooks
 * and finally the game controller. Each hook receives the same bundle of references and adds to
 * what the earlier steps made. The order matters because objects wake in the order they were
 * created.
 */
#include "app/gameplay_scene.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "framework/game_layers.h"
#include "meta/hud_select_booster.h"
#include "modes/effect_controller.h"
#include "modes/game_controller.h"
#include "modes/ingame_hud.h"
#include "modes/mode_controller_wrapper.h"
#include "modes/ui_controller.h"

namespace app {

namespace {

void Run(const GamePlayHook& hook, GamePlayParts& parts) {
    if (hook) hook(parts);
}

}  // namespace

void GamePlayScene::Build(engine::Scene& scene, const GamePlayHooks& hooks) {
    engine::GameObject& cameraObject = scene.CreateObject(kCameraName);
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographicSize = kCameraHalfHeight;
    camera.backgroundColor = engine::Color::FromRgba8(92, 140, 190);

    engine::PhysicsWorld& world = engine::PhysicsWorld::Of(scene);
    framework::GameLayers::SetUp(world);

    EffectController::Create(scene);
    UIController& ui = IngameHud::Build(scene);
    // The canvas is expected on the same object as the UI controller, since it is dereferenced
    // below without a test.
    auto* hud = ui.GetComponent<engine::ui::Canvas>();
    // The callback keeps a checked reference, so a press that comes after the HUD is gone does
    // nothing.
    engine::Ref<UIController> hudRef(ui);
    ui.hudSelectBooster =
        engine::Ref<engine::GameObject>(HudSelectBooster::Create(scene, hud->transform(), [hudRef] {
                                            if (hudRef) hudRef->BackToMainMenu();
                                        }).gameObject());

    engine::GameObject& modesObject = scene.CreateObject("Mode Controllers");
    auto& modes = modesObject.AddComponent<ModeControllerWrapper>();

    // Lives only for the length of this call, so a hook may keep the objects it refers to but not
    // the bundle itself.
    GamePlayParts parts{scene, camera, world, modes, ui, *hud};
    Run(hooks.setUpCamera, parts);
    Run(hooks.addHudPanels, parts);
    Run(hooks.addModeControllers, parts);

    // Last: on waking it prepares the pools and starts the mode the wrapper now holds.
    GameController::Create(scene, modes);
}

}  // namespace app
