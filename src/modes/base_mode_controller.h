#pragma once

#include <string>

#include "engine/core/component.h"

// Base of the campaign and survival mode controllers of the "GamePlay" scene.
class BaseModeController : public engine::Component {
  public:
    virtual void InitMode() {}
    virtual void StartGame() {}
    virtual void QuitGame() {}
    virtual void EndGame(bool /*isWin*/) {}
    virtual void ReplayGame() {}
    virtual void OnPlayerRevive() {}
    virtual void OnPlayerDie() {}
    // The template path of an enemy kind, or empty when the mode has none for it.
    virtual std::string GetEnemyTemplate(int /*id*/) { return {}; }
    // Game time scale 0.
    virtual void PauseGame();
    // Game time scale 1.
    virtual void ResumeGame();
};
