#pragma once

#include "engine/core/component.h"
#include "engine/physics/shape_colliders.h"

class BaseEnemy;
class BaseUnit;

// A detection circle on a child object of an enemy. It reports only the hero: a shape whose root
// is tagged "Player" and registered as a unit, and only while its enemy is alive.
class EnemySensor : public engine::Component {
  public:
    engine::Ref<engine::CircleCollider2D> col;
    engine::Ref<BaseEnemy> owner;

    // Finds the circle on its object and its enemy.
    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    float Radius() const;
    void SetRadius(float radius);

  protected:
    virtual void OnUnitIn(BaseEnemy& enemy, BaseUnit& unit) = 0;
    virtual void OnUnitOut(BaseEnemy& enemy, BaseUnit& unit) = 0;

  private:
    BaseUnit* HeroBehind(const engine::Collider2D& other) const;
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
