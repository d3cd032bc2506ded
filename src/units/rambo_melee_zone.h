#pragma once

#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/physics/collider_2d.h"

class Rambo;
class BaseUnit;

// The trigger in front of the hero that tells it which enemies its melee weapon reaches. An enemy
// counts while any of its colliders is inside; units that melee weapons cannot reach are skipped.
class RamboMeleeZone : public engine::Component {
  public:
    explicit RamboMeleeZone(engine::Ref<Rambo> owner) : owner_(std::move(owner)) {}

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void OnDisable() override;

  private:
    BaseUnit* EnemyOf(const engine::Collider2D& collider) const;

    engine::Ref<Rambo> owner_;
    // Colliders of each enemy inside the zone.
    std::vector<std::pair<engine::Ref<BaseUnit>, int>> inside_;
};
