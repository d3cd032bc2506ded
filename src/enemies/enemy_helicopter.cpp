/*
 * Loops between flying to a camera point and hovering there to fire. isMovingToDestination selects
 * the phase: Attack clears it on arrival and sets it again when the hover time has run out.
 * isReadyAttack covers the pause between arrival and the first shot, and ReadyToAttack starts the
 * hover clock. Missiles come from a shared pool and take their fan position from indexRotate.
 */
#include "enemies/enemy_helicopter.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "engine/util/random.h"
#include "units/unit_services.h"
#include "weapons/base_muzzle.h"
#include "weapons/homing_missile.h"

void EnemyHelicopter::Update() {
    if (isDead) return;
    UpdateDirection();
    Attack();
}

void EnemyHelicopter::LoadStatsAsset() {
    asset_ = LoadStats<SO_EnemyHelicopterStats>();
    baseStats = asset_;
}

void EnemyHelicopter::Renew() {
    BaseAircraftEnemy::Renew();
    // The index must be back at 0 before GetNextDestination passes it to the camera for the first
    // point.
    indexMove = 0;
    indexRotate = -1;
    timeIdle = engine::Random::Range(kMinHoverSeconds, kMaxHoverSeconds);
    isMovingToDestination = true;
    GetNextDestination();
}

void EnemyHelicopter::GetNextDestination() {
    // Without a camera view, the previous destination stays in force.
    if (const GameCameraView* camera = GameCameraView::Get())
        destinationMove = camera->GetNextDestination(indexMove);
}

void EnemyHelicopter::UpdateDirection() {
    if (engine::Skeleton* skeleton = GetSkeleton()) {
        const float x = transform().Position().x;
        const BaseUnit* t = target.Get();
        // In flight it faces its destination, and in hover its target; hovering without a target,
        // it keeps its last facing.
        if (isMovingToDestination)
            skeleton->SetFlipX(destinationMove.x < x);
        else if (t)
            skeleton->SetFlipX(t->transform().Position().x < x);
    }
    UpdateTransformPoints();
}

void EnemyHelicopter::Attack() {
    const BaseUnit* t = target.Get();
    // Without a live target it waits where it is.
    if (state == EnemyState::Attack && (!t || t->isDead)) return;
    const float now = engine::Time::time();
    // Outside the Attack state a missing target doesn't stop the flight, so it can reach its point
    // before it has anyone to shoot at.
    if (isMovingToDestination) {
        const engine::Vec2 p = transform().Position();
        // Arrival is judged on x alone; the final FlyTo then sets the exact point, including any
        // height still left.
        if (std::abs(destinationMove.x - p.x) > kArrivalDistance) {
            FlyTo(engine::Vec2::MoveTowards(p, destinationMove,
                                            stats.moveSpeed * engine::Time::deltaTime()));
        } else {
            FlyTo(destinationMove);
            isMovingToDestination = false;
            EnableAudioMove(false);
            SetTilt(0);
            DelayAction([this] { ReadyToAttack(); }, kReadyAfterArrivalSeconds);
        }
        return;
    }
    if (!isReadyAttack) return;
    // Leaving is checked before firing, so no new salvo starts once the hover time is up.
    if (now - lastTimeIdle > timeIdle) {
        GetNextDestination();
        SetTilt(IsFacingRight() ? -kTiltDegrees : kTiltDegrees);
        // Readiness is withdrawn for the whole flight and comes back through the delayed
        // ReadyToAttack after arrival.
        isReadyAttack = false;
        isMovingToDestination = true;
        EnableAudioMove(true);
        PlayAnimationIdle();
    } else if (t && now - lastTimeAttack > stats.AttackRate()) {
        lastTimeAttack = now;
        PlayAnimationShoot(kTrackAction);
        PlaySound(soundAttack);
        ReleaseMissile();
    }
}

void EnemyHelicopter::ReadyToAttack() {
    BaseAircraftEnemy::ReadyToAttack();
    // The hover clock starts with readiness, not with arrival: a timeIdle of 6 plus the 1 s delay
    // keeps it in place for about 7 s.
    lastTimeIdle = engine::Time::time();
}

void EnemyHelicopter::ReleaseMissile() {
    const engine::GameObject* point = missileReleasePoint.Get();
    const SO_EnemyHelicopterStats* asset = HelicopterStats();
    if (!point || !asset) return;
    auto& group =
        framework::PoolingController::Instance()->GroupFor(framework::PoolKind::HomingMissile);
    for (int i = 0; i < asset->NumberOfProjectilePerShot(); ++i) {
        auto* missile = dynamic_cast<HomingMissile*>(
            SpawnBullet(framework::PoolKind::HomingMissile, bombTemplate));
        // If no missile can be had, the salvo ends here without a muzzle flash.
        if (!missile) return;
        const AttackData hit(this, asset->ProjectileDamage(), asset->ProjectileDamageRadius(),
                             false, WeaponType::NormalGun, -1);
        missile->Active(hit, point->transform(), asset->ProjectileSpeed(), &group);
        missile->Rotate(indexRotate);
        if (const BaseUnit* t = target.Get()) missile->SetTarget(t->BodyCenterPoint());
        // Steps through -1, 0, 1 and back to -1. After Renew, a salvo of two uses -1 and 0, and
        // the next one 1 and -1.
        indexRotate = indexRotate >= 1 ? -1 : indexRotate + 1;
    }
    ActiveMuzzle();
}

void EnemyHelicopter::ActiveMuzzle() {
    engine::GameObject* point = missileReleasePoint.Get();
    if (!point) return;
    // The flash is created on first use as a child of the release point, then reused for later
    // salvos.
    if (!dustMuzzle && !dustMuzzleTemplate.empty())
        if (engine::GameObject* made = engine::Engine::Current().Instantiate(
                dustMuzzleTemplate, point->transform().Position(), point->transform().Rotation(),
                &point->transform()))
            dustMuzzle = engine::Ref<BaseMuzzle>(made->GetComponent<BaseMuzzle>());
    if (BaseMuzzle* flash = dustMuzzle.Get()) flash->Active();
}

void EnemyHelicopter::PlayAnimationShoot(int trackIndex) {
    // A zero mix time starts the shot without blending from the previous pose; the queued empty
    // animation then fades the track out.
    if (auto entry = SetAnimation(trackIndex, shoot, false)) entry->SetMixDuration(0);
    if (skeletonAnimation)
        skeletonAnimation->State().AddEmptyAnimation(kTrackAction, kShootMixOut, kShootMixDelay);
}
