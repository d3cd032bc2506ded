#pragma once

#include <functional>

#include "engine/core/scene.h"

class GameController;
class ModeControllerWrapper;
class UIController;
namespace engine {
class Camera;
class PhysicsWorld;
namespace ui {
class Canvas;
}
}  // namespace engine

namespace app {

// What the "GamePlay" builder has made by the time a hook runs. Like everything a scene builder
// makes, nothing has woken yet (the scene wakes in creation order once it replaces the old one),
// so hooks use these references, never a singleton's Instance(), which would look in the old
// scene. The game controller is made after the last hook: it wakes last, picks the mode
// controller of GameData::mode from `modes` and calls its InitMode.
struct GamePlayParts {
    engine::Scene& scene;
    // "Main Camera" (tag "MainCamera"), 8 world units high, the world's only camera.
    engine::Camera& camera;
    // The scene's physics world, with the game's layer names and collision matrix.
    engine::PhysicsWorld& world;
    // The "Mode Controllers" object: put both mode controllers on it or under it and set the
    // wrapper's two fields.
    ModeControllerWrapper& modes;
    // The in-game HUD, built and running (panels the hooks add go under `hud`).
    UIController& ui;
    engine::ui::Canvas& hud;
};

using GamePlayHook = std::function<void(GamePlayParts&)>;

// The points where the stage, campaign and survival code completes the scene. Each is optional;
// they run in this order. game_scenes.cpp fills them, one line per subsystem.
struct GamePlayHooks {
    // The game camera's behaviour (follow, zone margins, shakes, slow motion) on `camera`.
    GamePlayHook setUpCamera;
    // Result, revive and survival panels set on `ui` (hudWin, hudLose, hudSaveMe, the survival
    // panels). `ui.hudSelectBooster` already holds the interim pre-stage sheet; a hook may
    // replace it.
    GamePlayHook addHudPanels;
    // The campaign and survival mode controllers, set on `modes`. The chosen one builds the map
    // and creates the hero in its InitMode.
    GamePlayHook addModeControllers;
};

// Assembles the "GamePlay" scene: the game camera, the physics world, the effect controller, the
// HUD with its on-screen controls and the pre-stage sheet, the hooks above, then the game
// controller with its pools.
class GamePlayScene {
  public:
    static constexpr const char* kCameraName = "Main Camera";
    static constexpr float kCameraHalfHeight = 4;

    static void Build(engine::Scene& scene, const GamePlayHooks& hooks);
};

}  // namespace app
