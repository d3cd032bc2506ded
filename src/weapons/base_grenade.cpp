/*
 * Carries a grenade from pool to blast and back: Create takes an object, Active throws it,
 * contacts go through Touch, and Explode deals the damage and returns the grenade to its pool.
 * Create does not throw, so Active must follow it. isExploding marks that a contact has been taken
 * and stays set until the next Active.
 */
#include "weapons/base_grenade.h"

#include <algorithm>

#include "data/json_resource.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/physics_2d.h"
#include "framework/event_dispatcher.h"
#include "framework/static_value.h"
#include "units/base_unit.h"
#include "units/unit_services.h"
#include "weapons/enemy_target.h"
#include "weapons/gun_table.h"
#include "weapons/weapon_effects.h"

namespace SV = framework::StaticValue;

// Linear from 1 at kFullDamageRadius to 0.6 at the rim: with radius 2.5 the span is 2, so distance
// 1.5 gives 1 - 0.4 * 0.5 = 0.8. The clamp holds 0.6 beyond the rim, which matters when a collider
// is in reach but the unit's body centre is not.
float BaseGrenade::Falloff(float distance, float radius) {
    const float span = radius - kFullDamageRadius;
    // A radius of 0.5 or less has no falloff zone; returning here also avoids dividing by zero.
    if (span <= 0) return 1;
    return 1 - kRimFalloff * std::clamp((distance - kFullDamageRadius) / span, 0.0f, 1.0f);
}

void BaseGrenade::LoadStatsAsset() {
    baseStats = LoadDataAsset<SO_GrenadeStats>(LevelAssetPath(kGrenadeStatsPath, level));
}

void BaseGrenade::Awake() {
    rigid = engine::Ref<engine::Rigidbody2D>(GetComponent<engine::Rigidbody2D>());
}

void BaseGrenade::OnCollisionEnter2D(const engine::Collision2D& collision) {
    Touch(collision.gameObject());
}

void BaseGrenade::OnTriggerEnter2D(engine::Collider2D& other) {
    Touch(other.gameObject());
}

void BaseGrenade::Touch(engine::GameObject& other) {
    // Only the first contact counts: an enemy touched while the fuse burns does not shorten it.
    if (isExploding || !gameObject().ActiveInHierarchy()) return;
    const engine::GameObject& root = other.transform().Root().gameObject();
    if (root.CompareTag(SV::TAG_PLAYER)) return;  // the thrower never sets it off
    isExploding = true;
    if (root.CompareTag(SV::TAG_ENEMY))
        Explode();
    else
        Invoke("Explode", kFuseSeconds, [this] { Explode(); });
}

BaseGrenade* BaseGrenade::Create() const {
    engine::GameObject* object =
        framework::PoolingController::Instance()->TakeOrBuild(pool, grenadeTemplate);
    if (!object) return nullptr;
    BaseGrenade* grenade = object->GetComponent<BaseGrenade>();
    if (!grenade) object->scene().Destroy(*object);
    return grenade;
}

void BaseGrenade::Active(const AttackData& hit, engine::Vec2 startPoint, engine::Vec2 throwForce,
                         engine::Transform* parent) {
    attackData = hit;
    isExploding = false;
    if (parent) transform().SetParent(parent);
    engine::Rigidbody2D* body = rigid.Get();
    if (body)
        body->SetPosition(startPoint);
    else
        transform().SetPosition(startPoint);
    gameObject().SetActive(true);
    if (!body) return;
    // A reused body may still carry motion from its last flight, and the impulse adds to whatever
    // velocity is there.
    body->SetVelocity({});
    body->SetAngularVelocity(0);
    body->AddForce(throwForce, engine::ForceMode2D::Impulse);
}

void BaseGrenade::Deactive() {
    // A fuse left pending could set off the same object during its next throw.
    CancelInvoke();
    StopAllRoutines();
    framework::PoolingController::Instance()->Store(pool, gameObject());
}

void BaseGrenade::Explode() {
    if (!gameObject().ActiveInHierarchy()) return;
    // Read before Deactive, since the effects below are spawned after the grenade has gone back to
    // its pool.
    const engine::Vec2 centre = transform().Position();
    const float radius = attackData.radiusDealDamage;
    const int found = engine::Physics2D::OverlapCircleAll(centre, radius, victims, layerVictim);
    // Enemies this blast killed, each counted once however many of its colliders it reached.
    std::array<const BaseUnit*, kMaxVictims> killed{};
    int kills = 0;
    for (int i = 0; i < found; ++i) {
        BaseUnit* unit = EnemyBehind(*victims[static_cast<size_t>(i)]);
        if (!unit) continue;
        // Each victim's factor applies to the original damage, never to another victim's.
        AttackData hit = attackData;
        hit.damage = attackData.damage *
                     Falloff(engine::Vec2::Distance(centre, unit->BodyCenterPoint()), radius);
        // Only a unit alive before this hit and dead after it counts as a kill, and only if its
        // own object is tagged as an enemy.
        const bool wasDead = unit->isDead;
        unit->TakeDamage(std::move(hit));
        const bool counts =
            !wasDead && unit->isDead && unit->gameObject().CompareTag(SV::TAG_ENEMY);
        if (counts &&
            std::find(killed.begin(), killed.begin() + kills, unit) == killed.begin() + kills)
            killed[static_cast<size_t>(kills++)] = unit;
    }
    victims.fill(nullptr);  // the colliders may be gone by the next throw
    // Posted for every blast, with 0 when nobody died.
    framework::PostEvent<framework::EventID::GrenadeKillEnemyAtOnce>(kills);

    Deactive();
    if (CombatFeedback* effects = CombatFeedback::Get())
        effects->SpawnParticleEffect(EffectObjectName::BulletImpactExplodeLarge, centre);
    SpawnComicText(framework::PoolKind::TextBang, effectTextTemplate,
                   centre + engine::Vec2{0, kTextHeight}, nullptr);
    PlayExplosionFeedback();
}
