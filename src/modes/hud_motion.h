#pragma once

#include "engine/core/component.h"

// Small pieces of HUD motion, each added to the node it moves.

// Pops its node in each time it is shown: from `fromScale` back to 1 with an overshoot (the combo
// number replays it on every kill).
class HudPopIn : public engine::Component {
  public:
    float fromScale = 1.8f;
    float seconds = 0.25f;

    void OnEnable() override;
};

// Pulses while shown and, when `seconds` is above 0, hides its object that long after it was
// shown (the boss warning; the onward arrows are hidden by the HUD).
class HudFlash : public engine::Component {
  public:
    float seconds = 3;
    float pulseSeconds = 0.3f;
    float pulseScale = 1.08f;

    void OnEnable() override;
    void OnDisable() override;
};

// Lays its shown children out left to right, `spacing` canvas units apart from left edge to left
// edge, so hidden ones leave no gap (the booster icons).
class HudRow : public engine::Component {
  public:
    float spacing = 56;

    void LateUpdate() override;
};
