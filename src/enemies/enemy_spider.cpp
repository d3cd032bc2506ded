/*
 * Walks at the target and spits at it. Attack only decides the moment and starts the animation;
 * ReleaseAttack spawns the shot and can still decline, for want of a point or when out of view.
 */
#include "enemies/enemy_spider.h"

#include "enemies/enemy_sensor.h"
#include "enemies/roster_projectiles.h"
#include "engine/core/game_object.h"
#include "engine/time/time.h"

void EnemySpider::SetCloseRange() {
    // The spider closes in to the edge of its near circle; without that sensor the range keeps its
    // earlier value.
    if (const EnemySensor* near = nearSensor.Get()) closeUpRange = near->Radius();
}

void EnemySpider::Attack() {
    if (state != EnemyState::Attack || !CheckTargetForAttack(false)) return;
    GetCloseToTarget();
    CheckAllowAttackTarget();
    const float now = engine::Time::time();
    // The time is stored only when a shot starts, so a blocked line does not use up the interval.
    if (isAllowAttackTarget && now - lastTimeAttack > stats.AttackRate()) {
        lastTimeAttack = now;
        PlayAnimationShoot(kTrackAction);
    }
}

void EnemySpider::ReleaseAttack() {
    const engine::GameObject* point = firePoint ? firePoint.Get() : aimPoint.Get();
    if (!point || !IsInView()) return;
    BaseEnemy::ReleaseAttack();
    BaseBullet* shot = SpawnBullet(framework::PoolKind::BulletSpider, bulletTemplate);
    if (!shot) return;
    shot->Active(
        GetCurentAttackData(), point->transform(), baseStats ? baseStats->BulletSpeed() : 0,
        &framework::PoolingController::Instance()->GroupFor(framework::PoolKind::BulletSpider));
}
