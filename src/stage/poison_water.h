#pragma once

#include <vector>

#include "engine/physics/shape_colliders.h"
#include "units/base_unit.h"

struct UnitDieData;

// A permanent pool of poison in the stage: every living hero or enemy wading in it (not riding
// a vehicle) loses `damagePerSecond` hit points on each tick of `timeApplyDamage` seconds. Each
// victim is counted once while inside; the dead are forgotten.
class PoisonWater : public engine::Component {
  public:
    float damagePerSecond = 20;
    float timeApplyDamage = 0.5f;
    float slowPercent = 0.5f;  // kept for the designers; the water does not slow
    engine::Ref<engine::BoxCollider2D> col;
    float lastTimeDealDamage = 0;

    size_t VictimCount() const { return victims_.size(); }
    bool IsVictim(const BaseUnit& unit) const { return Find(unit) != victims_.end(); }

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void DealDamage();
    void OnUnitDie(const UnitDieData& record);

  private:
    // A unit inside, with how many of its shapes overlap the water: it leaves with the last.
    struct Victim {
        engine::Ref<BaseUnit> unit;
        int shapes = 0;
    };
    static BaseUnit* UnitOf(const engine::Collider2D& other);
    std::vector<Victim>::const_iterator Find(const BaseUnit& unit) const;
    void Forget(const BaseUnit& unit);
    static void Splash();

    std::vector<Victim> victims_;
};
