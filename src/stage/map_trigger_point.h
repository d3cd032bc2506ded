#pragma once

#include <optional>

#include "stage/hero_trigger.h"
#include "stage/map_enums.h"

class Zone;

// A one-use trigger of the map: the hero entering it enters a zone, locks the current zone or
// releases an enemy pack (whose id is the trigger object's name).
class MapTriggerPoint : public HeroTrigger {
  public:
    MapTriggerPointType triggerType = MapTriggerPointType::EnterZone;

    // The pack id of a LoadNextEnemyPack trigger; none when its name is not an integer (an
    // authoring error, reported once at first update; the trigger then stays inert).
    std::optional<int> nextZoneId() const { return nextZoneId_; }

    void Start() override;

  protected:
    void OnHeroEnter() override;

  private:
    engine::Ref<Zone> mainZone_;  // the parent's, for EnterZone triggers; found at first update
    std::optional<int> nextZoneId_;
};
