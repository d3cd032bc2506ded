/*
 * Runs a cycle between a hand grenade and a gun. SwitchWeapon swaps the visible weapon, resets the
 * round and schedules ReadyToAttack; Attack starts single shots or throws, and
 * HandleAnimationCompleted counts them and schedules the next switch when a round is full.
 */
#include "enemies/enemy_grenade.h"

#include "engine/core/game_object.h"
#include "framework/event_dispatcher.h"

void EnemyGrenade::Renew() {
    BaseArmedEnemy::Renew();
    SwitchWeapon(false);
}

void EnemyGrenade::InitSortingLayerSpine() {
    BaseArmedEnemy::InitSortingLayerSpine();
    if (engine::GameObject* inHand = grenade.Get())
        if (auto* s = inHand->GetComponent<engine::SpriteRenderer>())
            s->sortingOrder = sortingOrder_ + 1;
}

void EnemyGrenade::SwitchWeapon(bool useGun) {
    isUsingGun = useGun;
    if (BaseGunEnemy* g = gun.Get()) g->gameObject().SetActive(useGun);
    if (engine::GameObject* inHand = grenade.Get()) inHand->SetActive(!useGun);
    // The completion handler tests the counters for equality with the round size, so a count
    // carried over at 3 would go to 4 and miss the switch.
    bulletShot = grenadeThrew = 0;
    flagThrow = false;
    ActiveAim(useGun);
    DelayAction([this] { ReadyToAttack(); }, kReadyDelay);
}

void EnemyGrenade::Attack() {
    if (state != EnemyState::Attack || !CheckTargetForAttack(true)) return;
    // Closing in comes before the readiness check, so it goes on during a weapon switch.
    GetCloseToTarget();
    if (!isReadyAttack || flagThrow) return;
    const float now = Now();
    if (isUsingGun) {
        if (now - lastTimeAttack > stats.AttackRate()) {
            lastTimeAttack = now;
            PlayAnimationShoot(kTrackShoot);
        }
    } else if (now - lastTimeThrowGrenade > kThrowInterval) {
        // The initial stamp of -1e9 lets the first throw through without a wait.
        lastTimeThrowGrenade = now;
        StartThrow();
    }
}

void EnemyGrenade::PlayAnimationShoot(int /*trackIndex*/) {
    // The requested track is ignored, because completion empties kTrackShoot for shots and throws
    // alike.
    SetAnimation(kTrackShoot, shoot, false);
}

void EnemyGrenade::PlayAnimationThrow() {
    SetAnimation(kTrackShoot, throwGrenade, false);
}

void EnemyGrenade::PlayAnimationIdle() {
    const std::string& name = isUsingGun ? idleGun : idleNade;
    if (!IsPlaying(kTrackBody, name)) SetAnimation(kTrackBody, name, true);
}

void EnemyGrenade::ActiveAim(bool isActive) {
    // Only the weapon switch aims or stops aiming; readiness is the switch's business.
    if (!isActive) {
        EmptyTrack(kTrackAimGrenadier);
        return;
    }
    if (!IsPlaying(kTrackAimGrenadier, aim)) SetAnimation(kTrackAimGrenadier, aim, false);
}

void EnemyGrenade::HandleAnimationCompleted(const engine::TrackEntryPtr& entry) {
    BaseArmedEnemy::HandleAnimationCompleted(entry);
    if (!entry || isDead) return;
    const std::string& name = entry->AnimationName();
    if (name == shoot) {
        // Counting at completion lets the third shot play out, and dropping readiness at once
        // keeps Attack from starting a fourth in the 0.5 s before the switch.
        if (++bulletShot == kShotsPerRound) {
            isReadyAttack = false;
            DelayAction([this] { SwitchWeapon(false); }, kSwitchDelay);
        }
        EmptyTrack(kTrackShoot);
    } else if (name == throwGrenade) {
        flagThrow = false;
        if (++grenadeThrew == kThrowsPerRound) {
            isReadyAttack = false;
            DelayAction([this] { SwitchWeapon(true); }, kSwitchDelay);
        }
        EmptyTrack(kTrackShoot);
    }
}

void EnemyGrenade::Die() {
    BaseArmedEnemy::Die();
    framework::PostEvent<framework::EventID::KillEnemyGrenade>();
}
