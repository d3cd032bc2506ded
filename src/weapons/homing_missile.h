#pragma once

#include "weapons/ordinary_bullets.h"

// The enemy helicopter's missile: the bazooka rocket's homing rule with a quicker seek, and a
// turn at release so a salvo leaves as a fan.
class HomingMissile : public BulletBazooka {
  public:
    static constexpr float kFanStepDegrees = 45;

    HomingMissile();
    // Turns the missile by index × 45° about the view axis.
    void Rotate(int index);

  protected:
    std::optional<framework::PoolKind> Pool() const override {
        return framework::PoolKind::HomingMissile;
    }
};
