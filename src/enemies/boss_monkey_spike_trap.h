#pragma once

#include <optional>
#include <string>

#include "enemies/boss_monkey_events.h"
#include "engine/routine/routine.h"
#include "weapons/base_bullet.h"

// The spike trap above a monkey arena: when a monkey slams the ground it drops that monkey's
// rain, one spike at a random x between its two points every `spikeDelay` seconds, and tells the
// monkey when the last spike of the rain is gone. Any map may place one (docs/enemies.md).
class BossMonkeySpikeTrap : public engine::Component {
  public:
    // Authored in the stage.
    engine::Ref<engine::GameObject> mostLeftPoint, mostRightPoint;
    std::string spikeTemplate;

    // Run-time state.
    engine::Ref<BaseUnit> boss;
    int totalSpikes = 0, activeSpikes = 0;
    float spikeDamage = 0, spikeDropSpeed = 0, waitDelaySpike = 0;
    engine::RoutineHandle dropSpikesRoutine;

    void Awake() override;
    void ActiveSpikeTrap(const DropSpikeData& data);
    void SpawnSpike();
    void OnSpikeDeactive();
    // A rain is falling (or still to come).
    bool IsRaining() const { return raining_; }

  private:
    engine::Routine DropSpikesRoutine();
    void EndRain();
    bool raining_ = false;
};

// One spike of a rain: it hangs still for a second as a warning, then falls. It breaks on its
// first contact, and lives at most two seconds in every mode, so every rain ends.
class Spike : public BaseBullet {
  public:
    static constexpr float kHangSeconds = 1, kLifeSeconds = 2;
    bool isReady = false;
    engine::Ref<BossMonkeySpikeTrap> trap;

    Spike() { isDeactiveWhenOutScreen = true, lifeTime = kLifeSeconds; }
    void Active(const AttackData& hit, engine::Vec2 position, float dropSpeed);
    void ReadyDrop() { isReady = true; }
    void Move() override;
    void TrackingDeactive() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void Deactive() override;

  protected:
    std::optional<framework::PoolKind> Pool() const override { return framework::PoolKind::Spike; }
    EffectObjectName HitEffect() const override { return EffectObjectName::StoneRainExplosion; }

  private:
    bool live_ = false;
};

// Where a monkey's minions come from and spread between, placed in a map (a survival arena) so
// that a monkey spawned without a trigger finds them.
class BossMonkeyMinionPoints : public engine::Component {
  public:
    engine::Ref<engine::GameObject> minionSpawnPoint, minionMostLeftPoint, minionMostRightPoint;
};
