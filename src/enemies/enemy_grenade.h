#pragma once

#include <string>

#include "enemies/base_armed_enemy.h"

// The grenadier alternates two grenade throws (at least 3 s apart) with three gun shots. Every
// activation starts with grenades; each switch pauses 0.5 s and readies the enemy 1 s later.
class EnemyGrenade : public BaseArmedEnemy {
  public:
    static constexpr int kThrowsPerRound = 2, kShotsPerRound = 3;
    static constexpr float kThrowInterval = 3, kSwitchDelay = 0.5f, kReadyDelay = 1;
    static constexpr int kTrackShoot = 2;  // shots and throws
    static constexpr int kTrackAimGrenadier = 1;

    engine::Ref<engine::GameObject> grenade;  // the grenade in hand
    std::string idleNade, idleGun;
    bool isUsingGun = false;
    int bulletShot = 0;
    int grenadeThrew = 0;
    float lastTimeThrowGrenade = -1e9f;

    void Renew() override;
    void InitSortingLayerSpine() override;
    void SwitchWeapon(bool useGun);
    void Attack() override;
    void Die() override;
    void PlayAnimationShoot(int trackIndex) override;
    void PlayAnimationThrow() override;
    void PlayAnimationIdle() override;
    void ActiveAim(bool isActive) override;
    void HandleAnimationCompleted(const engine::TrackEntryPtr& entry) override;
};
