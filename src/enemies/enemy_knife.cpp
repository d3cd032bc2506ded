/*
 * Closes in on the target and strikes through animation events. Attack starts a swing and raises
 * flagKnife, the named event within the animation deals the damage, and completion lowers the
 * flag, so swings don't overlap.
 */
#include "enemies/enemy_knife.h"

#include "engine/core/game_object.h"
#include "engine/util/random.h"
#include "framework/event_dispatcher.h"
#include "weapons/wind_blade.h"

void EnemyKnife::InitSkin() {
    BaseArmedEnemy::InitSkin();
    if (chosenSkinMap_ != 2 || skinMap2.empty()) return;
    // Overwriting the ordinary names keeps later code the same for both sets: completion compares
    // with meleeAttack, which now holds the shield variant.
    idle = idleShield;
    meleeAttack = meleeAttackShield;
    move = walkShield;
    moveFast = runShield;
    dieAnimationNames = dieShieldAnimationNames;
}

void EnemyKnife::SetCloseRange() {
    closeUpRange = engine::Random::Range(kMinCloseRange, kMaxCloseRange);
}

void EnemyKnife::Renew() {
    BaseArmedEnemy::Renew();
    canJump = true;
}

void EnemyKnife::Active(const EnemySpawnData& spawnData) {
    BaseArmedEnemy::Active(spawnData);
    // Set after the base call, so both hold whatever the base did with the spawn data.
    canMove = canJump = true;
}

void EnemyKnife::Attack() {
    if (state != EnemyState::Attack || !CheckTargetForAttack(true) || flagKnife) return;
    GetCloseToTarget();
    if (flagGetCloseToTarget) return;  // still running in
    const float now = Now();
    if (now - lastTimeAttack > stats.AttackRate()) {
        lastTimeAttack = now;
        flagKnife = true;
        PlayAnimationMeleeAttack();
        if (WindBlade* wind = windEffect.Get()) wind->gameObject().SetActive(true);
    }
}

void EnemyKnife::HandleAnimationEvent(const engine::TrackEntryPtr& entry, const engine::Event& e) {
    BaseArmedEnemy::HandleAnimationEvent(entry, e);
    // An unset event name is ruled out first, since it would otherwise match an event with an
    // empty name.
    if (isDead || eventMeleeAttack.empty() || e.Name() != eventMeleeAttack) return;
    PlaySound(soundAttack);
    // Copy first: a victim's death may change the list.
    const std::vector<engine::Ref<BaseUnit>> victims = nearbyVictims;
    for (const auto& victim : victims)
        if (BaseUnit* unit = victim.Get()) unit->TakeDamage(GetCurentAttackData());
}

void EnemyKnife::HandleAnimationCompleted(const engine::TrackEntryPtr& entry) {
    BaseArmedEnemy::HandleAnimationCompleted(entry);
    if (entry && !isDead && entry->AnimationName() == meleeAttack) {
        flagKnife = false;
        EmptyTrack(kTrackAction);
    }
}

void EnemyKnife::Die() {
    BaseArmedEnemy::Die();
    framework::PostEvent<framework::EventID::KillEnemyKnife>();
}
