#pragma once

#include "units/unit_services.h"

class BaseEnemy;

// What the arena's spawn locations tell the survival mode without depending on it: the units
// they bring in for the current wave. The survival mode provides it; without one (the arena
// alone in a test) the locations still spawn.
class SurvivalWaveHost : public ServiceSlot<SurvivalWaveHost> {
  public:
    virtual ~SurvivalWaveHost() = default;
    // A unit of the wave has entered the arena (bombers are not reported: they never count).
    virtual void AddUnit(BaseEnemy& unit) = 0;
    // A queued unit of the kind could not be brought in (its template is missing): the wave
    // must not wait for it.
    virtual void UnitNotSpawned(int kind) = 0;
};
