#pragma once

#include <functional>
#include <vector>

#include "stage/hero_trigger.h"

// An authored event: the hero's first step into the sensor runs the actions the stage's objects
// hung on it (a supply crate's Drop, a waypoint mover's StartMove).
class StageEventTrigger : public HeroTrigger {
  public:
    void AddAction(std::function<void()> action) { actions_.push_back(std::move(action)); }

  protected:
    void OnHeroEnter() override;

  private:
    std::vector<std::function<void()>> actions_;
};
