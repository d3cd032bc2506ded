/*
 * Turns a shot into a launched projectile. Three of the guns do it directly in ReleaseBullet:
 * spend a round, take a bullet, cast it to the gun's own bullet type, then launch it with values
 * from stats, or 0 without stats. GunKamePower divides the job instead: Attack arms a shot, button
 * events and Update run the charge, and a release or a completed charge both end in ReleaseShot.
 */
#include "weapons/projectile_guns.h"

#include <algorithm>

#include "engine/time/time.h"
#include "framework/event_dispatcher.h"
#include "weapons/special_bullets.h"

namespace {

const engine::Transform& FireFrom(const BaseGun& gun) {
    return gun.firePoint ? gun.firePoint->transform() : gun.transform();
}

}  // namespace

void GunFireBall::ReleaseBullet(const AttackData& attackData) {
    if (!ConsumeAmmo(1)) return;
    auto* ball = dynamic_cast<FireBall*>(TakeBullet());
    if (!ball) return;
    ball->Active(attackData, FireFrom(*this), bulletSpeed, stats ? stats->TimeApplyDamage() : 0,
                 stats ? stats->Distance() : 0);
    ActiveMuzzle();
}

void GunRocketChaser::ReleaseBullet(const AttackData& attackData) {
    if (!ConsumeAmmo(1)) return;
    auto* rocket = dynamic_cast<BulletRocketChaser*>(TakeBullet());
    if (!rocket) return;
    AttackData hit = attackData;
    // The radius travels in a copy of the hit, and BulletRocketChaser::Blast reads it back on
    // impact.
    hit.radiusDealDamage = stats ? stats->RadiusDealDamage() : 0;
    const engine::Transform& from = FireFrom(*this);
    // Without a ready position the hop has no length, and the rocket spends its preparation time
    // at the release point.
    const engine::Vec2 ready =
        rocketReadyPosition ? rocketReadyPosition->transform().Position() : from.Position();
    rocket->Active(hit, from, ready, bulletSpeed);
    ActiveMuzzle();
}

void GunSplit::ReleaseBullet(const AttackData& attackData) {
    if (!ConsumeAmmo(1)) return;
    auto* bullet = dynamic_cast<BulletSplitGun*>(TakeBullet());
    if (!bullet) return;
    bullet->Active(attackData, FireFrom(*this), bulletSpeed, true, stats ? stats->DamageSplit() : 0,
                   nullptr, &framework::PoolingController::Instance()->GroupFor(bulletPool));
    ActiveMuzzle();
}

// ---------------------------------------------------------------------------------------------
// GunKamePower

void GunKamePower::Awake() {
    BaseGun::Awake();
    framework::RegisterListener<framework::EventID::ClickButtonShoot>(
        *this, [this](const bool& pressed) {
            if (!gameObject().ActiveInHierarchy()) return;
            if (pressed && !isCharging) {
                StartCharge();
            } else if (!pressed && isCharging) {
                const float percent = ReleasePercent();
                StopCharge();
                ReleaseShot(percent);
            }
        });
}

float GunKamePower::ReleasePercent() const {
    const float full = ChargeTime();
    // With a charge time of 2, letting go at 1.5 gives 0.75, while letting go at 0.4 gives 0.2,
    // raised to 0.5. Without a charge time the ball is full.
    return full > 0 ? std::clamp(timerCharge / full, kMinCharge, 1.0f) : 1.0f;
}

void GunKamePower::StartCharge() {
    isCharging = true;
    timerCharge = 0;
    if (engine::GameObject* effect = chargeEffect.Get()) effect->SetActive(true);
    PlayLoop(audioSourceCharge.Get(), chargeSound, false);
}

void GunKamePower::StopCharge() {
    isCharging = false;
    if (engine::GameObject* effect = chargeEffect.Get()) effect->SetActive(false);
    StopLoop(audioSourceCharge.Get());
}

void GunKamePower::Update() {
    if (!isCharging) return;
    if (ShooterIsDead(Shooter())) return StopCharge();
    timerCharge += engine::Time::deltaTime();
    if (ChargeTime() > 0 && timerCharge >= ChargeTime()) {
        // isCharging stays true, so holding fire runs straight into the next charge, even when no
        // shot was armed for this one.
        timerCharge = 0;
        ReleaseShot(1);
    }
}

void GunKamePower::OnDisable() {
    if (isCharging) StopCharge();
}

void GunKamePower::Attack(const AttackData& /*attackData*/) {
    // A flag, not a count: several calls before a release still arm one shot. The hit passed in is
    // unused, as ReleaseShot reads the shooter's at launch.
    isReadyShoot = true;
}

void GunKamePower::ReleaseShot(float percent) {
    if (!isReadyShoot) return;
    // Disarmed before the ammo check, so an attempt without ammo uses up the arming too.
    isReadyShoot = false;
    if (!ConsumeAmmo(1)) return;
    AttackData hit = ShooterCurrentHit(Shooter());
    hit.damage *= percent;
    auto* ball = dynamic_cast<BulletKamePower*>(TakeBullet());
    if (!ball) return;
    ball->Active(hit, FireFrom(*this), bulletSpeed * percent, percent);
    ActiveMuzzle();
    PlaySoundAttack();
}
