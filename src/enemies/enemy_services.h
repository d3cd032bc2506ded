#pragma once

#include <vector>

#include "engine/core/math.h"
#include "units/unit_services.h"
#include "weapons/item_drop_data.h"

class BaseUnit;

// What enemies need from the stage and the HUD without depending on them. The item-drop
// controller and the in-game HUD provide them; without a provider that step is skipped.

// Spawns the pick-ups of a dying enemy.
class ItemDropSpawner : public ServiceSlot<ItemDropSpawner> {
  public:
    virtual ~ItemDropSpawner() = default;
    // `unitDrop` is the unit that dropped them.
    virtual void Spawn(const std::vector<ItemDropData>& items, engine::Vec2 position,
                       const BaseUnit* unitDrop) = 0;
};

// The in-game HUD as a fight's end changes it.
class BattleHud : public ServiceSlot<BattleHud> {
  public:
    virtual ~BattleHud() = default;
    // Shows or hides the in-game layer (hidden while a final kill plays out).
    virtual void ActiveIngameUI(bool show) = 0;
};

// The boss bar of the in-game HUD.
class BossHud : public ServiceSlot<BossHud> {
  public:
    virtual ~BossHud() = default;
    // Shows the bar with the boss's icon, filled to `fraction` (0 … 1).
    virtual void ShowBoss(int bossId, float fraction) = 0;
};
