/*
 * Gives the P100, piercing, shotgun and bazooka bullets their own motion, hits or ending on top of
 * BaseBullet. Bullets are pooled and reused, so per-flight state is reset in Active or Deactive.
 */
#include "weapons/ordinary_bullets.h"

#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "weapons/enemy_target.h"
#include "weapons/weapon_effects.h"

void BulletP100::Move() {
    BaseBullet::Move();
    if (engine::GameObject* picture = sprite.Get())
        picture->transform().Rotate(kSpinDegreesPerSecond * engine::Time::deltaTime());
}

void BulletPiercing::Active(const AttackData& hit, const engine::Transform& releasePoint,
                            float speed, engine::Transform* parent) {
    hitEnemies = 0;
    BaseBullet::Active(hit, releasePoint, speed, parent);
}

void BulletPiercing::OnTriggerEnter2D(engine::Collider2D& other) {
    // Ignores contacts reported after the bullet has been switched off, so a fourth unit touched
    // in the same step takes nothing.
    if (!gameObject().ActiveInHierarchy()) return;
    SpawnHitEffect();
    BaseUnit* victim = EnemyBehind(other);
    if (!victim) return;
    // The bullet's own copy loses 15 % more at each victim: 100 %, 85 %, 59.5 %.
    attackData.damage *= 1 - kFalloffPerVictim * static_cast<float>(hitEnemies);
    Deliver(*victim, attackData);
    if (++hitEnemies >= kMaxVictims) Deactive();
}

void BulletShotgun::Active(const AttackData& hit, const engine::Transform& releasePoint,
                           float speed, engine::Transform* parent) {
    BaseBullet::Active(hit, releasePoint, speed, parent);
    // Taken after the base call so that it holds the placement of this shot.
    startPoint = transform().Position();
}

void BulletShotgun::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!gameObject().ActiveInHierarchy()) return;
    if (BaseUnit* victim = VictimBehind(other)) Deliver(*victim, attackData);
}

void BulletShotgun::TrackingDeactive() {
    if (engine::Vec2::Distance(transform().Position(), startPoint) >= distance) Deactive();
}

void BulletBazooka::Move() {
    const float dt = engine::Time::deltaTime();
    if (timer < delayBeforeChase) {
        timer += dt;
    } else if (target && countTimeOutChase < timeOutChase) {
        countTimeOutChase += dt;
        timerSeek += dt;
        if (timerSeek > delaySeek) {
            timerSeek = 0;
            const engine::Vec2 toTarget = (*target - transform().Position()).Normalized();
            // At 60 frames per second timerSeek passes 0.03 on every second frame, and the axis
            // then shifts by at most 3 / 60 = 0.05.
            const engine::Vec2 right =
                engine::Vec2::MoveTowards(transform().Right(), toTarget, turnSpeed * dt);
            // A long frame can carry the axis to almost zero when the target lies straight behind;
            // such a vector gives no heading, so the old one stays.
            if (right.SqrLength() > 1e-8f) PlaceAt(transform().Position(), right);
        }
    }
    BaseBullet::Move();
}

void BulletBazooka::SpawnHitEffect() {
    BaseBullet::SpawnHitEffect();
    PlayExplosionFeedback();
}

void BulletBazooka::Deactive() {
    // A pooled rocket must start its next flight with the straight phase again.
    timer = 0;
    timerSeek = 0;
    countTimeOutChase = 0;
    BaseBullet::Deactive();
}
