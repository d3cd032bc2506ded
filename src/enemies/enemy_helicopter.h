#pragma once

#include <memory>
#include <string>

#include "enemies/base_aircraft_enemy.h"
#include "enemies/so_enemy_stats.h"

class BaseMuzzle;

// Flies from one of the camera's patrol points to the next; hovering there it fires salvos of
// homing missiles at its attack rate, fanned at −45°, 0° and +45° (the fan runs on across
// salvos), and after 5–7 s of hovering it moves on, tilted into its flight.
class EnemyHelicopter : public BaseAircraftEnemy {
  public:
    static constexpr float kMinHoverSeconds = 5, kMaxHoverSeconds = 7;
    static constexpr float kArrivalDistance = 0.05f;
    static constexpr float kReadyAfterArrivalSeconds = 1;
    static constexpr float kTiltDegrees = 15;

    int indexMove = 0;
    std::string bombTemplate;  // the missile
    std::string dustMuzzleTemplate;
    engine::Ref<engine::GameObject> missileReleasePoint;
    int indexRotate = -1;
    bool isMovingToDestination = true;
    float lastTimeIdle = 0;
    float timeIdle = 5;
    engine::Ref<BaseMuzzle> dustMuzzle;

    void Update() override;
    void Renew() override;
    void LoadStatsAsset() override;
    void GetNextDestination();
    void UpdateDirection() override;
    void Attack() override;
    void ReadyToAttack() override;
    void ReleaseMissile();
    void ActiveMuzzle();
    void PlayAnimationShoot(int trackIndex) override;

    const SO_EnemyHelicopterStats* HelicopterStats() const { return asset_.get(); }

  private:
    std::shared_ptr<const SO_EnemyHelicopterStats> asset_;
};
