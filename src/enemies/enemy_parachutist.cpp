/*
 * Runs an enemy through a wait above the view, a slow descent and a fight on the ground, told
 * apart by isWaitingAboveView and isParachuting. Update tests the wait before the descent, so a
 * unit released from its wait starts down in the same frame. CheckGround ends the descent, and
 * from then on the shooting and sensor overrides hand over to BaseArmedEnemy. Renew clears the
 * wait and Active sets it after its base call.
 */
#include "enemies/enemy_parachutist.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/physics_2d.h"
#include "engine/time/time.h"
#include "units/unit_services.h"

void EnemyParachutist::Update() {
    if (isDead) return;
    if (isWaitingAboveView) WaitAboveView();
    if (isParachuting && !isWaitingAboveView) CheckGround();
    UpdateDirection();
    TrackAimPoint();
    if (!isParachuting) {
        Idle();
        Patrol();
    }
    Attack();
}

void EnemyParachutist::Renew() {
    BaseArmedEnemy::Renew();
    // Gravity does not move a kinematic body, so the descent comes from the steps in CheckGround
    // alone.
    if (engine::Rigidbody2D* r = Rigid()) r->SetBodyType(engine::RigidbodyType2D::Kinematic);
    PlayAnimationParachute();
    isParachuting = true;
    isWaitingAboveView = false;
}

void EnemyParachutist::Active(const EnemySpawnData& spawnData) {
    BaseArmedEnemy::Active(spawnData);
    // With no view there is no edge to wait above: the flag stays false and the unit descends from
    // where it was placed.
    if (!gameObject().ActiveSelf() || !GameCameraView::Get()) return;
    isWaitingAboveView = true;
    WaitAboveView();
}

void EnemyParachutist::WaitAboveView() {
    const GameCameraView* view = GameCameraView::Get();
    if (!view) {
        isWaitingAboveView = false;
        return;
    }
    const ViewEdges e = view->Edges();
    // The larger height wins, so this method lifts and never lowers: with the top edge at y = 5, a
    // unit at 3 goes to 6.5 and one at 8 stays there.
    const engine::Vec2 p = transform().Position();
    // Kept over its spot, just out of sight, however the view moves up meanwhile.
    transform().SetPosition({p.x, std::max(p.y, e.top.y + kWaitAboveView)});
    if (p.x >= e.left.x && p.x <= e.right.x) isWaitingAboveView = false;
}

void EnemyParachutist::PlayAnimationParachute() {
    SetAnimation(kTrackBody, parachute, true);
}

void EnemyParachutist::CheckGround() {
    const engine::Vec2 p = transform().Position();
    const engine::GameObject* probe = groundUnderCheckPoint.Get();
    // Without a probe no landing is found and the descent goes on.
    if (probe &&
        engine::Physics2D::Linecast(p, probe->transform().Position(), layerMaskCheckObstacle)) {
        isParachuting = false;
        if (engine::Rigidbody2D* r = Rigid()) r->SetBodyType(engine::RigidbodyType2D::Dynamic);
        SetAnimation(kTrackBody, idle, false);
        UpdateDirection();
        ResetAim();
        // Leaves before the step below, so the landing frame does not push the unit further down.
        return;
    }
    transform().SetPosition({p.x, p.y - kDescentSpeed * engine::Time::deltaTime()});
}

void EnemyParachutist::TrackAimPoint() {
    const BaseUnit* t = target.Get();
    if (!t) {
        ActiveAim(false);
        return;
    }
    // Only the horizontal gap counts: a hero 5 units below but 0.5 to the side is too close to aim
    // at.
    ActiveAim(std::abs(transform().Position().x - t->transform().Position().x) >= kMinAimDistance);
    if (isParachuting)
        AimAt(t->BodyCenterPoint());
    else if (const engine::GameObject* point = aimPoint.Get())
        AimAt(point->transform().Position());
}

void EnemyParachutist::Attack() {
    if (state != EnemyState::Attack || !CheckTargetForAttack(true)) return;
    // Walking up to the target has to wait for the landing.
    if (!isParachuting) GetCloseToTarget();
    const float now = Now();
    if (now - lastTimeAttack > stats.AttackRate()) {
        lastTimeAttack = now;
        PlayAnimationShoot(kTrackAction);
    }
}

void EnemyParachutist::PlayAnimationShoot(int trackIndex) {
    // Under the canopy the shot never takes the body track from the parachute.
    if (isParachuting)
        PlayShootOnTrack(kTrackAction);
    else
        BaseArmedEnemy::PlayAnimationShoot(trackIndex);
}

void EnemyParachutist::CancelCombat() {
    target.Reset();
    // In the air the state is left as it is, since Idle belongs to the ground.
    if (isParachuting)
        PlayAnimationParachute();
    else
        SwitchState(EnemyState::Idle);
}

void EnemyParachutist::OnUnitGetInFarSensor(BaseUnit& unit) {
    if (isParachuting)
        SetTarget(&unit);
    else
        BaseArmedEnemy::OnUnitGetInFarSensor(unit);
}

void EnemyParachutist::OnUnitGetOutFarSensor(BaseUnit& unit) {
    if (isParachuting)
        CancelCombat();
    else
        BaseArmedEnemy::OnUnitGetOutFarSensor(unit);
}

void EnemyParachutist::OnUnitGetInNearSensor(BaseUnit& unit) {
    if (isParachuting || !canMove) return;
    BaseArmedEnemy::OnUnitGetInNearSensor(unit);
    nearbyVictims.clear();  // this kind strikes no one up close
}

void EnemyParachutist::OnUnitGetOutNearSensor(BaseUnit& unit) {
    if (isParachuting || !canMove) return;
    BaseArmedEnemy::OnUnitGetOutNearSensor(unit);
}

void EnemyParachutist::StartDie() {
    BaseArmedEnemy::StartDie();
    // One killed on the way down is still kinematic from Renew and would hang in the air without
    // this.
    if (engine::Rigidbody2D* r = Rigid()) r->SetBodyType(engine::RigidbodyType2D::Dynamic);
}
