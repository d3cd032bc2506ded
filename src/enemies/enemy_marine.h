#pragma once

#include <string>

#include "enemies/base_enemy.h"

// A frogman: fades in at the water, leaps out (jumpForward), rises to the fighting height and
// then strikes the hero at close range. Until it has risen its body is held (kinematic, shapes
// off), so it neither sinks nor collides on the way up. It cannot be hurt until it has emerged, and
// is put away at once when the submarine boss dies. Spawners give it the hero as its target.
class EnemyMarine : public BaseEnemy {
  public:
    static constexpr float kFadeInSeconds = 0.5f;
    static constexpr float kRiseSeconds = 1;
    static constexpr float kCloseRangeSqr = 1.3f, kCloseRangeY = 1.2f;
    // A marine placed by a stage starts this far below its spot, in the water.
    static constexpr float kPlacedDepth = 1.2f;

    std::string jumpForward;
    float underWaterY = 0;
    bool isAppearDone = false;
    bool flagAttack = false;

    void Awake() override;
    void Update() override;
    void Renew() override;
    using BaseEnemy::Active;
    // Emerges at `position` and rises to `underWaterY`.
    void Active(int level, engine::Vec2 position, float underWaterY);
    // A placed marine emerges below its spot and goes for the hero.
    void Active(const EnemySpawnData& spawnData) override;
    void FadeIn() override;
    void FadeInDone() override;
    void Attack() override;
    bool IsTargetInCloseRange() const override;
    void HandleAnimationEvent(const engine::TrackEntryPtr& entry, const engine::Event& e) override;
    void HandleAnimationCompleted(const engine::TrackEntryPtr& entry) override;

  private:
    void Rise();
    void SetShapesEnabled(bool enabled);
};
