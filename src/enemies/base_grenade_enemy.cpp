/*
 * Throws a grenade on a computed ballistic arc and turns its first contact with a non-enemy into
 * one area blast. Active stores the hit, clears the guard flag and gives the rigid body its solved
 * launch velocity, after which physics does the flying. A collision leads to Explode, which
 * damages each player unit it finds once, scaled by Falloff, and then stores the object in its
 * pool. Because the object is reused, Active has to run for every throw to clear what the last one
 * left behind.
 */
#include "enemies/base_grenade_enemy.h"

#include <spdlog/spdlog.h>
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/physics_2d.h"
#include "framework/pooling_controller.h"
#include "framework/static_value.h"
#include "units/unit_registry.h"
#include "units/unit_services.h"
#include "weapons/weapon_effects.h"

// The share drops linearly between the core's edge and the rim: with radius 2.5 and distance 1.5,
// t is 1.0 / 2.0 = 0.5 and the share is 0.8.
float BaseGrenadeEnemy::Falloff(float distance, float radius) {
    // A blast no wider than the full-damage core hits everything in it in full.
    if (radius <= kFullDamageRadius) return 1;
    const float t =
        std::clamp((distance - kFullDamageRadius) / (radius - kFullDamageRadius), 0.0f, 1.0f);
    return 1 - kRimFalloff * t;
}

engine::Vec2 BaseGrenadeEnemy::LaunchVelocity(engine::Vec2 start, engine::Vec2 end,
                                              engine::Vec2 throwDirection, float gravity) {
    // Solves the level-range formula d = v² sin(2θ) / g for v: 10 units at 45 degrees under
    // gravity 10 needs speed 10.
    const float d = std::abs(end.x - start.x);
    const float length = throwDirection.Length();
    if (length <= 0) return {};
    const float side = throwDirection.x > 0 ? 1.0f : -1.0f;
    float theta = std::acos(std::clamp(throwDirection.x * side / length, -1.0f, 1.0f));
    engine::Vec2 direction = throwDirection;
    // sin(2θ) vanishes for a flat or a vertical throw and the division below would blow up, so 0
    // degrees becomes 5 and 90 becomes 85.
    if (std::abs(std::sin(2 * theta)) < 1e-3f) {
        const float clamped = std::clamp(theta * engine::kRad2Deg, kMinAngle, kMaxAngle);
        spdlog::warn(
            "enemy grenade: launch angle {:.1f} degrees cannot reach a target; using {:.1f}",
            theta * engine::kRad2Deg, clamped);
        theta = clamped * engine::kDeg2Rad;
        direction = engine::Vec2{side * std::cos(theta), std::sin(theta)} * length;
    }
    const float speed = std::sqrt(gravity * d / std::sin(2 * theta));
    return direction * speed;
}

void BaseGrenadeEnemy::Awake() {
    if (!rigid) rigid = engine::Ref<engine::Rigidbody2D>(GetComponent<engine::Rigidbody2D>());
}

void BaseGrenadeEnemy::Active(const AttackData& hit, engine::Vec2 startPoint, engine::Vec2 endPoint,
                              engine::Vec2 throwDirection, engine::Transform* parent) {
    attackData = hit;
    isExploding = false;
    transform().SetPosition(startPoint);
    transform().SetParent(parent);
    gameObject().SetActive(true);
    if (engine::Rigidbody2D* body = rigid.Get()) {
        body->SetPosition(startPoint);
        body->SetAngularVelocity(0);
        body->SetVelocity(LaunchVelocity(startPoint, endPoint, throwDirection,
                                         engine::Physics2D::World().Gravity().Length()));
    }
}

void BaseGrenadeEnemy::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (isExploding || !collision.collider) return;
    if (collision.collider->transform().Root().gameObject().CompareTag(
            framework::StaticValue::TAG_ENEMY))
        return;
    // Set before the blast so that further contacts are ignored until Active clears it.
    isExploding = true;
    Explode();
}

void BaseGrenadeEnemy::Explode() {
    // Copied now because the effect is spawned after Deactive has given the object away.
    const engine::Vec2 center = transform().Position();
    const float radius = attackData.radiusDealDamage;
    const int count = engine::Physics2D::OverlapCircleAll(center, radius, victims, layerVictim);
    std::vector<BaseUnit*> hit;
    const UnitRegistry* units = UnitRegistry::TryInstance();
    for (int i = 0; i < count; ++i) {
        engine::Collider2D* collider = victims[static_cast<size_t>(i)];
        victims[static_cast<size_t>(i)] = nullptr;
        if (!collider || !units) continue;
        engine::GameObject& root = collider->transform().Root().gameObject();
        if (!root.CompareTag(framework::StaticValue::TAG_PLAYER)) continue;
        BaseUnit* unit = units->GetUnit(root);
        // A unit with several shapes in the blast is still hit once.
        if (!unit || std::find(hit.begin(), hit.end(), unit) != hit.end()) continue;
        hit.push_back(unit);
        AttackData copy = attackData;  // each victim's damage comes from the original
        // Distance runs to the body centre, which can lie outside the circle when only an edge
        // overlaps; Falloff's clamp then still gives the rim share.
        copy.damage = attackData.damage *
                      Falloff(engine::Vec2::Distance(center, unit->BodyCenterPoint()), radius);
        unit->TakeDamage(copy);
    }
    Deactive();
    if (CombatFeedback* effects = CombatFeedback::Get())
        effects->SpawnParticleEffect(EffectObjectName::BulletImpactExplodeLarge, center);
    PlayExplosionFeedback();
}

void BaseGrenadeEnemy::Deactive() {
    // An inactive grenade is not stored again, so repeated calls cannot pool it twice.
    if (!gameObject().ActiveSelf()) return;
    framework::PoolingController::Instance()->Store(framework::PoolKind::GrenadeEnemy,
                                                    gameObject());
}
