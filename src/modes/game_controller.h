#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "framework/singleton.h"
#include "modes/base_mode_controller.h"
#include "modes/mode_controller_wrapper.h"
#include "units/base_unit.h"
#include "units/hero_services.h"
#include "units/unit_registry.h"

// The "GamePlay" scene's shared state: the chosen mode controller, the registry of the stage's
// living units (how hits find the unit behind a collider; a UnitRegistry it makes on its own
// object, so the combat code below can reach it), the hero, the pause and started flags and
// the play time.
class GameController : public framework::Singleton<GameController>, public GamePlayState {
  public:
    static constexpr const char* kTypeName = "GameController";

    // Scene-set.
    engine::Ref<ModeControllerWrapper> modeControllerWrapper;
    bool photonNetworkScene = false;

    // The scene's game controller on a new object, holding `modes` before it wakes (waking it
    // prepares the pools and starts the mode `modes` holds for GameData::mode).
    static GameController& Create(engine::Scene& scene, ModeControllerWrapper& modes);

    BaseModeController* modeController() const { return modeController_.Get(); }
    // The active controller when it is of that kind; none otherwise (callers skip their step).
    BaseModeController* campaignModeController() const;
    BaseModeController* survivalModeController() const;

    BaseUnit* Player() const { return units_ ? units_->Player() : nullptr; }
    void SetPlayer(BaseUnit* unit) {
        if (units_) units_->SetPlayer(unit);
    }
    int PlayTime() const { return playTime_; }
    void SetPlayTime(int seconds) { playTime_ = seconds; }
    bool IsGameStarted() const { return isGameStarted_; }
    void SetIsGameStarted(bool started) { isGameStarted_ = started; }
    bool IsPaused() const { return isPaused_; }
    void SetIsPaused(bool paused) override { isPaused_ = paused; }

    // Creates the selected hero at the position under the parent (none: the scene root), makes
    // it the player, registers it and has the camera follow it. Null when its template is
    // missing.
    BaseUnit* CreatePlayer(engine::Vec2 position, engine::Transform* parent = nullptr);

    // Registers or replaces the unit of an object. The registry keeps insertion order.
    void AddUnit(engine::GameObject& object, BaseUnit& unit);
    void RemoveUnit(const engine::GameObject& object);
    BaseUnit* GetUnit(const engine::GameObject& object) const;
    // The unit a collider designates: body parts and destructible obstacles by their own object,
    // enemies and the hero by their root object's tag.
    BaseUnit* GetUnit(const engine::Collider2D& collider) const;
    // The living registered units, in registration order.
    std::vector<BaseUnit*> Units() const;

    // Halts or resumes the per-frame behaviour of every unit but rubber boats.
    void SetActiveAllUnits(bool enabled);
    // Deactivates every registered unit whose root object is tagged "Enemy".
    void DeactiveEnemies();
    std::string GetEnemyTemplate(int id) const;

    void Start() override;
    // Whatever the flag says: halt what is in play when the application leaves the foreground.
    void OnApplicationPause(bool paused) override;

  protected:
    void OnSingletonAwake() override;

  private:
    engine::Ref<UnitRegistry> units_;
    engine::Ref<BaseModeController> modeController_;
    int playTime_ = 0;
    bool isGameStarted_ = false;
    bool isPaused_ = true;
};
