#pragma once

#include "stage/hero_trigger.h"

// Sends a bomber across the view when the hero walks in. Bombers are not main units.
class TriggerPointBomber : public HeroTrigger {
  public:
    static constexpr int kBomberId = 101;

    int bomberTemplate = kBomberId;  // enemy kind id
    int levelInNormal = 1;
    bool isFromLeft = false;

  protected:
    void OnHeroEnter() override;
};
