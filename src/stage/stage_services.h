#pragma once

#include "units/unit_services.h"

// What the stage asks of the campaign mode: releasing packs of placed enemies and the side
// spawning switch. The campaign controller provides it; without one (survival, tests of the
// stage alone) those steps do nothing.
class StageSpawnHost : public ServiceSlot<StageSpawnHost> {
  public:
    virtual ~StageSpawnHost() = default;
    // Spawns every placed enemy whose pack id is `packId`, in record order.
    virtual void CreateEnemyInZone(int packId) = 0;
    virtual void SetIsAllowSpawnSideEnemy(bool allow) = 0;
};

// The in-game HUD as the stage drives it: the onward arrows and the boss bar.
class StageHud : public ServiceSlot<StageHud> {
  public:
    virtual ~StageHud() = default;
    // The "GO!" arrow toward the next zone.
    virtual void ShowArrowGo(bool isRight) = 0;
    // The boss bar's fill, 0 … 1.
    virtual void UpdateBossHp(float fraction) = 0;
    // Shows the boss warning banner; false when the HUD has none.
    virtual bool ShowBossWarning() = 0;
    virtual void HideBossWarning() = 0;
};
