/*
 * Alternates gunfire with a grenade once its shots stop landing. The clock timeCheckThrowGrenade
 * restarts on a hit, on SetTarget and on the throw itself, and Attack compares it with
 * timeSwitchGrenade to choose the weapon. While flagThrow is set, neither attack nor aim runs,
 * until the throw animation completes.
 */
#include "enemies/enemy_general.h"

#include <cmath>

#include "framework/event_dispatcher.h"

void EnemyGeneral::Awake() {
    BaseArmedEnemy::Awake();
    framework::RegisterListener<framework::EventID::EnemyShootHitPlayer>(
        *this, [this](const AttackData& hit) { OnShootHitPlayer(hit); });
}

void EnemyGeneral::OnShootHitPlayer(const AttackData& hit) {
    // Hits by other attackers don't put off this enemy's grenade.
    if (hit.attacker == this) timeCheckThrowGrenade = Now();
}

void EnemyGeneral::SetTarget(BaseUnit* unit) {
    BaseArmedEnemy::SetTarget(unit);
    timeCheckThrowGrenade = Now();
}

void EnemyGeneral::TrackAimPoint() {
    const BaseUnit* t = target.Get();
    if (!t) {
        ActiveAim(false);
        return;
    }
    ActiveAim(std::abs(transform().Position().x - t->transform().Position().x) >= kMinAimDistance &&
              !flagThrow);
    AimAt(t->BodyCenterPoint());
}

void EnemyGeneral::Attack() {
    if (state != EnemyState::Attack || !CheckTargetForAttack(true) || flagThrow) return;
    GetCloseToTarget();
    const float now = Now();
    if (now - timeCheckThrowGrenade <= timeSwitchGrenade) {
        if (now - lastTimeAttack > stats.AttackRate()) {
            lastTimeAttack = now;
            PlayAnimationShoot(kTrackAction);
        }
        return;
    }
    // With the default 3 s and a last hit at 10 s, it shoots until 13 s and throws on the next
    // Attack after that.
    timeCheckThrowGrenade = now;
    StartThrow();
}

void EnemyGeneral::HandleAnimationCompleted(const engine::TrackEntryPtr& entry) {
    BaseArmedEnemy::HandleAnimationCompleted(entry);
    if (entry && !isDead && entry->AnimationName() == throwGrenade) {
        flagThrow = false;
        EmptyTrack(kTrackAction);
    }
}

void EnemyGeneral::Die() {
    BaseArmedEnemy::Die();
    framework::PostEvent<framework::EventID::KillEnemyGeneral>();
}
