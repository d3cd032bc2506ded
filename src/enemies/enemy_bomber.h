#pragma once

#include <memory>
#include <string>

#include "enemies/base_aircraft_enemy.h"
#include "enemies/so_enemy_stats.h"

// Crosses the view once in a straight line, dropping a bomb at its attack rate, and is put away
// once it is 2 units past the far edge of the view, shot down or not. It needs no target.
class EnemyBomber : public BaseAircraftEnemy {
  public:
    static constexpr float kScreenMargin = 2;
    static constexpr float kThrowSpeed = 3;  // the bomb bay opens at three times normal speed

    std::string bombTemplate;
    engine::Ref<engine::GameObject> bombReleasePoint;
    bool isFromLeft = false;

    void Update() override;
    void Renew() override;
    void LoadStatsAsset() override;
    // Which side it enters from (set by the bomber trigger after activation); it faces its way.
    void SetFromLeft(bool fromLeft);
    void TrackOutOfScreen();
    void Attack() override;
    void PlayAnimationThrow() override;
    void HandleAnimationCompleted(const engine::TrackEntryPtr& entry) override;
    void ReleaseBomb();

  private:
    std::shared_ptr<const SO_EnemyHasProjectileStats> asset_;
};
