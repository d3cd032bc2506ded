#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/shape_colliders.h"
#include "units/modifier_data.h"

class BaseUnit;

// A pool of poison the Venom leaves on the ground. While it lasts (`lifeTime`), the hero standing
// in it takes `damage` every `timeApplyDamage` seconds and moves `slowPercent` slower. The slow
// belongs to the victim, not to the pool: it is put on once when he first steps into any pool and
// lifted when he has left every pool, when the pools under him run out, and when he dies — two
// pools under one hero never slow him twice.
class PoisonTrap : public engine::Component {
  public:
    bool isActive = false;
    engine::Ref<engine::BoxCollider2D> col;
    std::vector<engine::Ref<BaseUnit>> victims;
    float lifeTime = 5;
    float damage = 5;
    float timeApplyDamage = 1;
    float slowPercent = 0.5f;
    float timeOut = 0;
    float lastTimeDealDamage = 0;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    void Active(engine::Vec2 position);
    void Deactive();
    // The damage tick, now.
    void DealDamage();
    // Puts the slow on (true) or lifts it from (false) every victim this pool holds.
    void AdjustSlow(bool isSlow);
    bool Holds(const BaseUnit& unit) const;
    ModifierData Slow() const;

  private:
    void Release(BaseUnit& unit);
    // Whether another live pool holds the unit.
    bool HeldElsewhere(const BaseUnit& unit) const;
    // Contacts per victim: a hero with several shapes leaves when the last one does.
    std::vector<int> contacts_;
    bool listening_ = false;
};
