#pragma once

#include "engine/core/scene.h"

class UIController;

// The in-game HUD of the "GamePlay" scene as widgets on one canvas: the hero's health bar,
// level and boosters, the clock and coins, the touch sticks and buttons (each action button
// with its icon, count and cooldown ring), the auto-fire toggle, the onward arrows, the combo
// counter, the boss bar, warning and information panel, the pause panel and the low-health
// overlay. Every field of the UIController is set; the in-game layer starts hidden and shows
// on GameStart. Result, revive and booster panels come from the modes.
class IngameHud {
  public:
    static constexpr const char* kCanvasName = "Canvas Ingame";
    static constexpr int kSortOrder = 10;

    static UIController& Build(engine::Scene& scene);
};
