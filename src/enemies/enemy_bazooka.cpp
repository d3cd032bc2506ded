/*
 * Takes a target on far-sensor entry, plays the shoot animation when ready, and returns to idle
 * when it completes.
 */
#include "enemies/enemy_bazooka.h"

void EnemyBazooka::OnUnitGetInFarSensor(BaseUnit& unit) {
    SetTarget(&unit);
    PlayAnimationIdle();
}

void EnemyBazooka::Attack() {
    if (state != EnemyState::Attack || !CheckTargetForAttack(false)) return;
    const float now = Now();
    // AttackRate is a minimum gap: at 2, a shot at time 10 blocks the next until after 12.
    if (isReadyAttack && now - lastTimeAttack > stats.AttackRate()) {
        lastTimeAttack = now;
        PlayAnimationShoot(kTrackAction);
    }
}

void EnemyBazooka::HandleAnimationCompleted(const engine::TrackEntryPtr& entry) {
    BaseArmedEnemy::HandleAnimationCompleted(entry);
    if (entry && !isDead && entry->AnimationName() == shoot) PlayAnimationIdle();
}
