#pragma once

#include <memory>
#include <string>
#include <vector>

#include "enemies/base_boss.h"
#include "enemies/so_boss_stats.h"
#include "engine/routine/routine.h"

class BossProfessorSatellite;
class BossProfessorEnergyPulse;
struct BossPartDown;
struct UnitDieData;

// The mad scientist of stage 2.8, hovering in a strip of the lab behind a ring of satellites.
// He drifts in, then cycles: the satellites spin and fire, he hops aside and they fire spinning the
// other way, then he glides over the hero and sweeps an energy pulse down across the floor. A
// broken ring shields him; with every satellite gone he is open to fire, except while he laughs
// in reinforcements (four soldiers, two from each side) and waits shielded until they are dead.
class BossProfessor : public BaseBoss {
  public:
    static constexpr float kEntranceDelay = 0.5f, kEntranceSeconds = 3;
    static constexpr float kHalfStrip = 5.4f;  // he roams 5.4 units either side of his base
    static constexpr float kShootArmSeconds = 1;
    static constexpr float kSpawnShieldSeconds = 3;
    static constexpr float kMoveDelay = 0.5f;
    static constexpr float kHopMin = 3, kHopMax = 5.4f, kHopUpMin = 0.5f, kHopUpMax = 1;
    static constexpr float kSweepDistance = 6, kSweepPause = 1;
    // A wave is two batches a second apart, each one enemy at each side point.
    static constexpr int kWaveBatches = 2;
    static constexpr float kBatchSeconds = 1;
    // A broken ring of at most this many satellites shields him.
    static constexpr int kShieldedRingMax = 4;
    static constexpr int kTrackSub = 2, kTrackShield = 3;

    // Authored on the template.
    std::string bulletSatelliteTemplate;
    std::string pulse, extendSub, narrowSub, idleToImmortal, immortal, laugh;
    engine::Ref<engine::GameObject> groupSatellite;
    std::string soundShoot, soundPulse, soundAppear, soundLaugh;
    engine::Ref<engine::GameObject> effectImmortal;
    engine::Ref<BossProfessorEnergyPulse> energyPulse;
    std::vector<engine::Ref<BossProfessorSatellite>> satellites;
    std::vector<int> minionTemplates;  // enemy kind ids

    // Run-time state.
    bool flagShoot = false, flagPulse = false, flagSpawn = false;
    bool flagMovingEntrance = true;
    bool flagRotate = false, isRotateRight = false, isAtBase = false;
    float timerShoot = 0;
    int numberSatelliteActive = 0;
    float mostLeftPointX = 0, mostRightPointX = 0;
    engine::Vec2 pointSpawnLeft, pointSpawnRight;
    float delayImmortalSpawn = kSpawnShieldSeconds;
    std::vector<engine::Ref<BaseEnemy>> minions;
    // A wave is still coming in: its deaths so far cannot end it.
    bool isSpawningMinions = false;

    void Start() override;
    void Update() override;
    void LoadStatsAsset() override;
    void Attack() override;
    void Renew() override;
    void StartDie() override;
    void HandleAnimationCompleted(const engine::TrackEntryPtr& entry) override;

    void Entrance();
    void RotateSatellite();
    void Shoot();
    void ActiveImmortal(bool isActive);
    void ActiveRotate(bool isRight);
    void DeactiveRotate();
    void ActiveShoot(bool isRight);
    void ActivePulse();
    void ActiveSpawn();
    void ActiveSoundPulse(bool isActive);
    // Handed over by the professor's trigger: where the reinforcements come in.
    void SetPointSpawnMinion(engine::Vec2 left, engine::Vec2 right);
    void SpawnMinionsFromSide(engine::Vec2 position);
    void OnSatelliteDie(const BossPartDown& part);
    void OnUnitDie(const UnitDieData& data);
    void DeactiveAllSatellites();
    engine::Routine SpawnMinionsRoutine();

    const SO_BossProfessorStats* Numbers() const { return numbers_.get(); }
    float BulletDamage() const { return stats.damage; }
    float BulletSpeed() const { return baseStats ? baseStats->BulletSpeed() : 0; }
    float EnergyPulseDamage() const { return Numbers() ? Numbers()->EnergyPulseDamage() : 0; }
    // The strip's bounds follow the base he is given.
    float ClampToStrip(float x) const;

  private:
    // A straight glide at his move speed after `delay`; `onEnd` when he arrives.
    void GlideTo(engine::Vec2 destination, float delay, std::function<void()> onEnd);
    void Hop();
    void MoveUnderHeroThenPulse();
    void Sweep();
    // The wave is dead (or never came): shoot again, or glide over the hero and pulse.
    void ResumeAfterWave();

    std::shared_ptr<const SO_BossProfessorStats> numbers_;
    bool listening_ = false;
    bool spawnPointsGiven_ = false;
};
