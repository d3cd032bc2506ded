#pragma once

#include <optional>
#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/physics/rigidbody_2d.h"
#include "framework/pooling_controller.h"
#include "units/attack_data.h"
#include "units/effect_object_name.h"

// A projectile that flies straight along its right axis, hands its hit to the first unit it
// touches and goes back to its pool. Hero bullets hit enemies (their body parts, destructible
// obstacles, or any collider whose root is tagged "Enemy"); enemy bullets hit the hero. Any
// contact the layers allow ends an ordinary bullet.
class BaseBullet : public engine::Component {
  public:
    static constexpr float kScreenMargin = 0.7f;

    bool isTrackingLifeTime = false;  // expire after lifeTime (survival mode only)
    bool isDeactiveWhenOutScreen = true;
    float lifeTime = 2;
    float timerLifeTime = 0;
    float moveSpeed = 0;
    std::optional<engine::Vec2> target;  // homing projectiles steer to it
    AttackData attackData;
    engine::Ref<engine::Rigidbody2D> rigid;
    engine::Ref<engine::AudioSource> audioSource;

    void Awake() override;
    void Update() override;
    virtual void Move();
    virtual void TrackingDeactive();
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    virtual void SpawnHitEffect();
    // Tag and layer from the attacker's tag: hero bullets, enemy bullets, or neither.
    virtual void SetTagAndLayer();
    // Takes the hit and speed, places itself at the release point (position and rotation) under
    // `parent` (kept where it is when null) and shows itself.
    virtual void Active(const AttackData& hit, const engine::Transform& releasePoint,
                        float moveSpeed, engine::Transform* parent = nullptr);
    virtual void Deactive();
    void SetTarget(engine::Vec2 point) { target = point; }
    // Teleports the bullet (body and transform) to a point, its right axis along `direction`.
    void PlaceAt(engine::Vec2 position, engine::Vec2 direction);

  protected:
    // The pool this bullet goes back to; none: it is only hidden.
    virtual std::optional<framework::PoolKind> Pool() const { return std::nullopt; }
    virtual EffectObjectName HitEffect() const { return EffectObjectName::BulletImpactNormal; }
    // The unit this bullet's hit is for behind a collider, by the bullet's side; null for none.
    BaseUnit* VictimBehind(const engine::Collider2D& other) const;
    // Delivers a copy of the hit to the victim (and tells the bus when it is the hero).
    void Deliver(BaseUnit& victim, const AttackData& hit);
    bool IsHeroBullet() const;
    bool IsEnemyBullet() const;
};

// A bullet of a pooled kind: a stored one, else one built from the template under the kind's
// group. Null when the template is unknown or builds no bullet.
BaseBullet* SpawnBullet(framework::PoolKind kind, std::string_view templatePath);
