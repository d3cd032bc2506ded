/*
 * Works through two sensors rather than timed shots. Entry into the far sensor takes the target
 * and lights the flame, entry into the near one halts the walk, and leaving either hands a
 * callback to RearmSensor that resumes the pursuit. flagGetCloseToTarget carries the walking state
 * between those callbacks, while Attack itself only closes the distance.
 */
#include "enemies/enemy_fire.h"

#include <algorithm>

#include "enemies/enemy_sensor.h"
#include "enemies/fire.h"
#include "engine/core/game_object.h"
#include "engine/util/random.h"
#include "framework/event_dispatcher.h"

void EnemyFire::Awake() {
    BaseEnemy::Awake();
    framework::RegisterListener<framework::EventID::PlayerDie>(*this, [this] { FlameOut(); });
}

void EnemyFire::LoadStatsAsset() {
    asset_ = LoadStats<SO_EnemyFireStats>();
    baseStats = asset_;
}

void EnemyFire::FlameOut() {
    if (Fire* flame = fire.Get()) flame->Deactive();
}

void EnemyFire::SetCloseRange() {
    closeUpRange = engine::Random::Range(kMinCloseRange, kMaxCloseRange);
    // The near sensor shares the stopping distance, so its entry event marks the point where the
    // walk ends.
    if (EnemySensor* near = nearSensor.Get()) near->SetRadius(closeUpRange);
}

void EnemyFire::Renew() {
    BaseEnemy::Renew();
    FlameOut();
}

void EnemyFire::Attack() {
    if (state != EnemyState::Attack || !CheckTargetForAttack(true)) return;
    GetCloseToTarget();
}

void EnemyFire::PlayAnimationShoot(int trackIndex) {
    // A loop already running is left alone, so repeated calls don't restart it.
    if (!IsPlaying(trackIndex, shoot)) SetAnimation(trackIndex, shoot, true);
}

void EnemyFire::OnUnitGetInFarSensor(BaseUnit& unit) {
    SetTarget(&unit);
    if (Fire* flame = fire.Get()) flame->Active();
    const BaseUnit* t = target.Get();
    const float nearRadius = nearSensor ? nearSensor->Radius() : 0;
    // With a near radius of 2.5, a target 4 units away starts the run, and one 2 units away gets
    // the flame animation on the body track at once.
    if (t && canMove &&
        engine::Vec2::Distance(t->transform().Position(), BodyCenterPoint()) > nearRadius) {
        flagGetCloseToTarget = true;
        PlayAnimationMoveFast();
        PlayAnimationShoot(kTrackAction);
    } else {
        PlayAnimationShoot(kTrackBody);
    }
}

void EnemyFire::OnUnitGetOutFarSensor(BaseUnit& /*unit*/) {
    FlameOut();
    if (!canMove) {
        CancelCombat();
        return;
    }
    if (EnemySensor* far = farSensor.Get())
        RearmSensor(far->gameObject(), [this] {
            flagGetCloseToTarget = false;
            StartChasingTarget();
            EmptyTrack(kTrackAction);
        });
}

void EnemyFire::OnUnitGetInNearSensor(BaseUnit& unit) {
    if (canMove) {
        flagGetCloseToTarget = false;
        PlayAnimationIdle();
        StopMoving();
        // The flame animation passes from the action track, where it overlaid the run, to the body
        // track.
        PlayAnimationShoot(kTrackBody);
        EmptyTrack(kTrackAction);
    }
    if (std::none_of(nearbyVictims.begin(), nearbyVictims.end(),
                     [&](const engine::Ref<BaseUnit>& v) { return v == &unit; }))
        nearbyVictims.emplace_back(unit);
}

void EnemyFire::OnUnitGetOutNearSensor(BaseUnit& unit) {
    if (canMove)
        if (EnemySensor* near = nearSensor.Get())
            RearmSensor(near->gameObject(), [this] {
                PlayAnimationMoveFast();
                PlayAnimationShoot(kTrackAction);
                flagGetCloseToTarget = true;
            });
    // Empty references are swept out together with the leaving unit.
    std::erase_if(nearbyVictims, [&](const engine::Ref<BaseUnit>& v) { return !v || v == &unit; });
}

void EnemyFire::Die() {
    // Its flame must not burn on, nor its slow stay, whatever the sensors report at death.
    FlameOut();
    BaseEnemy::Die();
    framework::PostEvent<framework::EventID::KillEnemyFire>();
}
