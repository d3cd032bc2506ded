#include "app/game_scenes.h"

#include "app/gameplay_scene.h"
#include "framework/persistent_services.h"
#include "framework/static_value.h"
#include "meta/login.h"
#include "meta/stage_menu.h"
#include "meta/start_scene.h"
#include "modes/effect_controller.h"

namespace app {

void RegisterGameScenes(engine::Engine& engine, const GameSceneOptions& options) {
    framework::CreatePersistentServices(engine.ActiveScene());
    RegisterEffectTemplates(engine.Templates());
    auto& scenes = engine.Scenes();
    scenes.Register(StartScene::kSceneName, [options](engine::Scene& scene) {
        StartScene::Build(scene, options.dataDir, options.euBuild);
    });
    scenes.Register(framework::StaticValue::SCENE_LOGIN, &Login::Build);
    scenes.Register(framework::StaticValue::SCENE_MENU, &StageMenu::Build);

    // Each subsystem that completes the battlefield sets its hook here.
    GamePlayHooks gamePlay;
    scenes.Register(framework::StaticValue::SCENE_GAME_PLAY,
                    [gamePlay](engine::Scene& scene) { GamePlayScene::Build(scene, gamePlay); });
}

}  // namespace app
