#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody_2d.h"
#include "units/attack_data.h"

namespace engine {
class Collider2D;
}

// The grenade enemies throw: launched on a ballistic arc that lands at the aimed point, it
// explodes on its first collision with anything but an enemy and hurts the hero within the hit's
// radius: full damage within 0.5 units of the centre, 60 % at the rim.
class BaseGrenadeEnemy : public engine::Component {
  public:
    static constexpr int kMaxVictims = 8;
    static constexpr float kFullDamageRadius = 0.5f;
    static constexpr float kRimFalloff = 0.4f;
    static constexpr float kMinAngle = 5, kMaxAngle = 85;  // degrees, for impossible throws

    engine::LayerMask layerVictim;
    bool isExploding = false;
    AttackData attackData;
    std::array<engine::Collider2D*, kMaxVictims> victims{};  // scratch of one blast query
    engine::Ref<engine::Rigidbody2D> rigid;

    // The share of the damage a victim at `distance` from a blast of `radius` takes.
    static float Falloff(float distance, float radius);
    // The launch velocity from `start` that lands level with it at `end`'s horizontal distance
    // along `throwDirection` under `gravity` (a magnitude).
    static engine::Vec2 LaunchVelocity(engine::Vec2 start, engine::Vec2 end,
                                       engine::Vec2 throwDirection, float gravity);

    void Awake() override;
    void Active(const AttackData& hit, engine::Vec2 startPoint, engine::Vec2 endPoint,
                engine::Vec2 throwDirection, engine::Transform* parent);
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void Explode();
    void Deactive();
};
