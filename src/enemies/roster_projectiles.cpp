#include "enemies/roster_projectiles.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "enemies/base_grenade_enemy.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/time/time.h"
#include "framework/sound_manager.h"
#include "framework/static_value.h"
#include "units/unit_registry.h"
#include "units/unit_services.h"
#include "weapons/weapon_effects.h"

namespace {

constexpr float kShakeAmount = 0.15f, kShakeSeconds = 0.35f;

BaseUnit* HeroBehind(const engine::Collider2D& other) {
    const UnitRegistry* units = UnitRegistry::TryInstance();
    const engine::GameObject& root = other.transform().Root().gameObject();
    if (!units || !root.CompareTag(framework::StaticValue::TAG_PLAYER)) return nullptr;
    return units->GetUnit(root);
}

}  // namespace

void BulletTank::SpawnHitEffect() {
    BaseBullet::SpawnHitEffect();
    PlayExplosionFeedback();
}

// ---- the lobbed shell ------------------------------------------------------------------------

BulletTankCannon::BulletTankCannon() {
    isDeactiveWhenOutScreen = true;
    isTrackingLifeTime = true;
    lifeTime = 2;
}

void BulletTankCannon::Active(const AttackData& hit, const engine::Transform& startPoint,
                              engine::Vec2 endPoint, engine::Vec2 throwDirection) {
    BaseBullet::Active(hit, startPoint, moveSpeed);  // the template's drift along its axis
    destinationRocket = endPoint;
    const engine::Vec2 start = startPoint.Position();
    if (engine::Rigidbody2D* body = rigid.Get()) {
        body->SetAngularVelocity(0);
        body->SetVelocity(BaseGrenadeEnemy::LaunchVelocity(
            start, endPoint, throwDirection, engine::Physics2D::World().Gravity().Length()));
    }
}

void BulletTankCannon::Move() {
    const engine::Vec2 toTarget = (destinationRocket - transform().Position()).Normalized();
    const engine::Vec2 right = engine::Vec2::MoveTowards(transform().Right(), toTarget,
                                                         kTurnRate * engine::Time::deltaTime());
    if (right.SqrLength() > 1e-8f) PlaceAt(transform().Position(), right);
    BaseBullet::Move();
}

void BulletTankCannon::OnTriggerEnter2D(engine::Collider2D& /*other*/) {
    if (!gameObject().ActiveInHierarchy()) return;
    Burst();
}

void BulletTankCannon::Burst() {
    const engine::Vec2 center = transform().Position();
    const float radius = attackData.radiusDealDamage;
    const int count = engine::Physics2D::OverlapCircleAll(center, radius, victims, layerVictim);
    std::vector<BaseUnit*> hit;
    for (int i = 0; i < count; ++i) {
        engine::Collider2D* collider = victims[static_cast<size_t>(i)];
        victims[static_cast<size_t>(i)] = nullptr;
        BaseUnit* unit = collider ? HeroBehind(*collider) : nullptr;
        // A unit with several shapes in the blast is still hit once.
        if (!unit || std::find(hit.begin(), hit.end(), unit) != hit.end()) continue;
        hit.push_back(unit);
        AttackData copy = attackData;  // each victim's damage comes from the original
        copy.damage = attackData.damage *
                      BaseGrenadeEnemy::Falloff(
                          engine::Vec2::Distance(center, unit->BodyCenterPoint()), radius);
        Deliver(*unit, copy);
    }
    SpawnHitEffect();
    Deactive();
}

void BulletTankCannon::SpawnHitEffect() {
    BaseBullet::SpawnHitEffect();
    if (GameCameraView* camera = GameCameraView::Get())
        camera->AddShake(kShakeAmount, kShakeSeconds);
    if (auto* sounds = framework::SoundManager::Instance()) sounds->PlaySfx(soundExplode);
}

// ---- the wavy shot ---------------------------------------------------------------------------

BulletSpider::BulletSpider() {
    isDeactiveWhenOutScreen = true;
    isTrackingLifeTime = true;
    lifeTime = 2;
}

void BulletSpider::Active(const AttackData& hit, const engine::Transform& releasePoint, float speed,
                          engine::Transform* parent) {
    BaseBullet::Active(hit, releasePoint, speed, parent);
    startPos = releasePoint.Position();
}

void BulletSpider::Move() {
    startPos = startPos + transform().Right() * (moveSpeed * engine::Time::deltaTime());
    const float wave = amplitude * std::sin(engine::Time::timeSinceLevelLoad() / rate);
    const engine::Vec2 p = startPos + transform().Up() * wave;
    if (engine::Rigidbody2D* body = rigid.Get()) body->SetPosition(p);
    transform().SetPosition(p);
}

void BulletSpider::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!gameObject().ActiveInHierarchy()) return;
    BaseUnit* hero = HeroBehind(other);
    if (!hero) return;  // walls and enemies do not stop it
    hero->TakeDamage(attackData);
    SpawnHitEffect();
    Deactive();
}
