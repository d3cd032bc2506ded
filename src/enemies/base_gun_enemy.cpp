/*
 * Fires one bullet per Attack call: flash the muzzle, spawn a bullet, activate it at the fire
 * point, then let the subclass adjust it through OnBulletReleased. The owner supplies the hit, the
 * bullet speed and, for the bazooka, the target. The constructors only select the templates and
 * pool kind this shared path works with.
 */
#include "enemies/base_gun_enemy.h"

#include "enemies/base_enemy.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "weapons/base_bullet.h"
#include "weapons/base_muzzle.h"
#include "weapons/weapon_templates.h"

void BaseGunEnemy::ActiveMuzzle() {
    // The flash is instantiated as a child of the muzzle point, so it moves with the gun, and
    // later shots reuse it.
    if (!muzzle && !muzzleTemplate.empty())
        if (engine::GameObject* point = muzzlePoint.Get())
            if (engine::GameObject* flash = engine::Engine::Current().Instantiate(
                    muzzleTemplate, point->transform().Position(), point->transform().Rotation(),
                    &point->transform()))
                muzzle = engine::Ref<BaseMuzzle>(flash->GetComponent<BaseMuzzle>());
    if (BaseMuzzle* flash = muzzle.Get()) flash->Active();
}

void BaseGunEnemy::Attack(BaseEnemy& owner) {
    ActiveMuzzle();
    // Tested after the flash, so a gun without a fire point still flashes but releases nothing.
    const engine::GameObject* point = firePoint.Get();
    if (!point) return;
    BaseBullet* bullet = SpawnBullet(bulletKind, bulletTemplate);
    if (!bullet) return;
    const float speed = owner.baseStats ? owner.baseStats->BulletSpeed() : 0;
    bullet->Active(owner.GetCurentAttackData(), point->transform(), speed,
                   &framework::PoolingController::Instance()->GroupFor(bulletKind));
    OnBulletReleased(*bullet, owner);
}

// Template and kind must change together: SpawnBullet takes both, and Attack puts the bullet under
// that kind's pool group.
GunEnemyRifle::GunEnemyRifle() {
    bulletTemplate = BulletTemplates::kRifle;
    bulletKind = framework::PoolKind::BulletRifle;
    muzzleTemplate = BulletTemplates::kMuzzle;
}

GunEnemyPistol::GunEnemyPistol() {
    bulletTemplate = BulletTemplates::kPistol;
    bulletKind = framework::PoolKind::BulletPistol;
    muzzleTemplate = BulletTemplates::kMuzzle;
}

GunEnemyBazooka::GunEnemyBazooka() {
    bulletTemplate = BulletTemplates::kBazooka;
    bulletKind = framework::PoolKind::BulletBazooka;
    muzzleTemplate = BulletTemplates::kMuzzle;
}

void GunEnemyBazooka::OnBulletReleased(BaseBullet& bullet, BaseEnemy& owner) {
    if (const BaseUnit* target = owner.target.Get()) bullet.SetTarget(target->BodyCenterPoint());
}

GunEnemyAWP::GunEnemyAWP() {
    bulletTemplate = BulletTemplates::kSniper;
    bulletKind = framework::PoolKind::BulletSniper;
    muzzleTemplate = BulletTemplates::kMuzzle;
}

void GunEnemyAWP::ActiveLaserAim(bool isActive) {
    if (engine::GameObject* laser = laserAim.Get()) laser->SetActive(isActive);
}
