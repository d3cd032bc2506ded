/*
 * Drives and fires a tank, with two kinds of cannon behind one Attack. Attack checks state,
 * target, sight line and time, then calls the virtual ReleaseAttack in the same frame instead of
 * waiting for an animation event. EnemyTankCannon drops the sight check and gives its shell a
 * landing place and a launch direction. Both kinds end a shot with ActiveMuzzle, which builds its
 * effects once and replays them.
 */
#include "enemies/enemy_tank.h"

#include "enemies/roster_projectiles.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "engine/util/random.h"
#include "framework/event_dispatcher.h"
#include "framework/game_layers.h"
#include "framework/sound_manager.h"
#include "units/unit_services.h"
#include "weapons/base_muzzle.h"

void EnemyTank::Renew() {
    BaseEnemy::Renew();
    // Set after the base call, so it holds whatever that call put there.
    isEffectMeleeWeapon = false;
}

void EnemyTank::SetColliderLayers(bool isActive) {
    // Replaces the infantry layers that the template gave both shapes; body and foot move
    // together.
    const int layer =
        isActive ? framework::GameLayers::VEHICLE_ENEMY : framework::GameLayers::DEFAULT;
    if (engine::Collider2D* body = bodyCollider.Get()) body->gameObject().SetLayer(layer);
    if (engine::Collider2D* foot = footCollider.Get()) foot->gameObject().SetLayer(layer);
}

void EnemyTank::InitPatrolPoint() {
    const engine::Vec2 p = transform().Position();
    // Facing left at x = 10, the first drive ends at x = 8.
    destinationMove = {p.x + (IsFacingRight() ? 1.0f : -1.0f) * kFirstPatrolDistance, p.y};
}

void EnemyTank::SetDestinationPatrol(bool isMoveForward) {
    const engine::Vec2 p = transform().Position();
    const float d = engine::Random::Range(kMinPatrolDistance, kMaxPatrolDistance);
    // The two signs multiply: facing left and driving backward gives +1, so with d = 3 a tank at x
    // = 10 heads for 13.
    const float side = (IsFacingRight() ? 1.0f : -1.0f) * (isMoveForward ? 1.0f : -1.0f);
    SetDestinationMove({p.x + d * side, p.y});
}

void EnemyTank::Attack() {
    if (state != EnemyState::Attack || !CheckTargetForAttack(false)) return;
    if (NeedsLineOfSight()) {
        CheckAllowAttackTarget();
        // Leaves before the timer is touched, so a tank whose interval has run out fires as soon
        // as the line is clear.
        if (!isAllowAttackTarget) return;
    }
    const float now = engine::Time::time();
    if (now - lastTimeAttack > stats.AttackRate()) {
        lastTimeAttack = now;
        PlayAnimationShoot(kTrackAction);
        PlaySound(soundAttack);
        ReleaseAttack();
    }
}

AttackData EnemyTank::ShellHit(float radius) {
    // Without stats the shell still flies but carries no damage.
    return AttackData(this, baseStats ? baseStats->Damage() : 0, radius, false,
                      WeaponType::NormalGun, -1);
}

void EnemyTank::ReleaseAttack() {
    // As every enemy's: no shot from out of the hero's sight.
    if (!IsInView() || !firePoint) return;
    BaseBullet* shell = SpawnBullet(framework::PoolKind::BulletTank, bulletTemplate);
    if (!shell) return;
    shell->Active(
        ShellHit(0), firePoint->transform(), kShellSpeed,
        &framework::PoolingController::Instance()->GroupFor(framework::PoolKind::BulletTank));
    ActiveMuzzle();
}

void EnemyTankCannon::ReleaseAttack() {
    // The shell is lobbed at the target's present position, so a target lost by now means no shot.
    const BaseUnit* t = target.Get();
    if (!IsInView() || !firePoint || !t) return;
    BaseBullet* bullet = SpawnBullet(framework::PoolKind::BulletTankCannon, bulletTemplate);
    auto* shell = dynamic_cast<BulletTankCannon*>(bullet);
    // A template that builds another bullet class ends here, since the launch below takes a
    // landing place and a direction.
    if (!shell) return;
    // Only x is mirrored: (0.7071, 0.7071) becomes (-0.7071, 0.7071) when facing left, so the
    // shell still goes up.
    const engine::Vec2 direction{IsFacingRight() ? fireDirection.x : -fireDirection.x,
                                 fireDirection.y};
    shell->Active(ShellHit(kBlastRadius), firePoint->transform(), t->transform().Position(),
                  direction);
    ActiveMuzzle();
}

void EnemyTank::PlayAnimationShoot(int /*trackIndex*/) {
    // No blend in, so the recoil starts at full strength on the frame of the shot.
    if (auto entry = SetAnimation(kTrackAction, shoot, false)) entry->SetMixDuration(0);
    if (skeletonAnimation)
        skeletonAnimation->State().AddEmptyAnimation(kTrackAction, kShootMixOut, kShootMixDelay);
}

void EnemyTank::ActiveMuzzle() {
    engine::GameObject* point = muzzlePoint.Get();
    if (!point) return;
    const auto create = [point](engine::Ref<BaseMuzzle>& flash, const std::string& path) {
        // An effect that already exists is kept. If creation fails the reference stays empty and
        // the next shot tries again.
        if (flash || path.empty()) return;
        // Made beside the muzzle point, under the same parent, so it moves and turns with the
        // tank.
        if (engine::GameObject* made = engine::Engine::Current().Instantiate(
                path, point->transform().Position(), point->transform().Rotation(),
                point->transform().Parent()))
            flash = engine::Ref<BaseMuzzle>(made->GetComponent<BaseMuzzle>());
    };
    create(muzzle, muzzleTemplate);
    create(dustMuzzle, dustMuzzleTemplate);
    if (BaseMuzzle* m = muzzle.Get()) m->Active();
    if (BaseMuzzle* d = dustMuzzle.Get()) d->Active();
}

void EnemyTank::TakeDamage(AttackData attackData) {
    // The weapon is copied before attackData is moved from; comparing death before and after picks
    // out the one hit that kills.
    const bool wasDead = isDead;
    const WeaponType weapon = attackData.weapon;
    BaseEnemy::TakeDamage(std::move(attackData));
    if (!wasDead && isDead && weapon == WeaponType::Grenade)
        framework::PostEvent<framework::EventID::KillTankByGrenade>();
}

void EnemyTank::Die() {
    BaseEnemy::Die();
    framework::PostEvent<framework::EventID::KillEnemyTank>();
}

void EnemyTank::StartDie() {
    BaseEnemy::StartDie();
    // The effects and the sound come from separate services, and either may be absent without
    // stopping the other.
    if (CombatFeedback* effects = CombatFeedback::Get())
        effects->SpawnParticleEffect(EffectObjectName::ExplosionBomb, transform().Position());
    if (auto* sounds = framework::SoundManager::Instance()) sounds->PlaySfx("sfx_explosive");
}
