#pragma once

#include "engine/core/component.h"
#include "engine/routine/routine.h"

// The survival bomb strike, called in by the bomb support item (UseSupportItemBomb): a row of
// survival bombs 1.5 above the view, from its left edge one unit apart while left of its right
// edge, one every 0.1 s, each with 50 … 80 damage. Mounted by the survival mode.
class SurvivalBombStrike : public engine::Component {
  public:
    static constexpr float kSpacing = 1;
    static constexpr float kInterval = 0.1f;
    static constexpr float kHeightAboveView = 1.5f;
    static constexpr float kDamageMin = 50, kDamageMax = 80;

    void Start() override;

  private:
    engine::Routine Strike();
};
