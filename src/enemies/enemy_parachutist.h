#pragma once

#include <string>

#include "enemies/base_armed_enemy.h"

// Drifts down under a canopy at 1 unit per second, shooting at its attack rate on the way, and
// fights as a rifleman once the ground line cast hits. Shot in the air, it falls. One placed by
// the stage waits above the view over its spot and drops in once the view reaches it.
class EnemyParachutist : public BaseArmedEnemy {
  public:
    static constexpr float kDescentSpeed = 1;
    static constexpr float kMinAimDistance = 0.7f;
    // How far above the view's top edge a placed parachutist waits.
    static constexpr float kWaitAboveView = 1.5f;

    engine::Ref<engine::GameObject> groundUnderCheckPoint;
    std::string parachute;
    bool isParachuting = false;
    // Waiting above the view for the view to reach its spot.
    bool isWaitingAboveView = false;

    EnemyParachutist() { tracksAimPoint = true; }

    void Update() override;
    void Renew() override;
    void Active(const EnemySpawnData& spawnData) override;
    using BaseArmedEnemy::Active;
    void CheckGround();
    // Holds just above the view's top edge until the view's sides reach its x.
    void WaitAboveView();
    void PlayAnimationParachute();
    void TrackAimPoint() override;
    void Attack() override;
    void PlayAnimationShoot(int trackIndex) override;
    void CancelCombat() override;
    void OnUnitGetInFarSensor(BaseUnit& unit) override;
    void OnUnitGetOutFarSensor(BaseUnit& unit) override;
    void OnUnitGetInNearSensor(BaseUnit& unit) override;
    void OnUnitGetOutNearSensor(BaseUnit& unit) override;
    void StartDie() override;
};
