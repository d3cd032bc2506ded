#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/physics/collider_2d.h"

class BaseEnemy;
class BaseUnit;

// A detection circle on a child object of an enemy. It reports only the hero (the registered
// player, a unit whose root is tagged "Player") and only while its enemy is alive. The circle is
// no physics shape: it is compared with the hero's shapes at each physics step, so it meets only
// what it looks for. As colliders, a crowd's circles met every other enemy's shapes and every ray
// cast among them, and a frame cost grew with the square of the crowd.
class EnemySensor : public engine::Component {
  public:
    engine::Ref<BaseEnemy> owner;

    // Finds its enemy.
    void Awake() override;
    void FixedUpdate() override;
    // A hidden sensor forgets what it held and reports nothing, as hidden triggers report
    // nothing; shown again, it finds the hero afresh.
    void OnDisable() override;

    float Radius() const { return radius_; }
    void SetRadius(float radius) { radius_ = radius; }

  protected:
    virtual void OnUnitIn(BaseEnemy& enemy, BaseUnit& unit) = 0;
    virtual void OnUnitOut(BaseEnemy& enemy, BaseUnit& unit) = 0;

  private:
    bool Touches(const std::vector<engine::Ref<engine::Collider2D>>& heroShapes) const;

    float radius_ = 1;
    engine::Ref<BaseUnit> inside_;
};

// The outer circle: acquiring and losing the target.
class FarSensor : public EnemySensor {
  protected:
    void OnUnitIn(BaseEnemy& enemy, BaseUnit& unit) override;
    void OnUnitOut(BaseEnemy& enemy, BaseUnit& unit) override;
};

// The inner circle: close range, melee victims.
class NearSensor : public EnemySensor {
  protected:
    void OnUnitIn(BaseEnemy& enemy, BaseUnit& unit) override;
    void OnUnitOut(BaseEnemy& enemy, BaseUnit& unit) override;
};
