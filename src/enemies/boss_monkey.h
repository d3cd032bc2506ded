#pragma once

#include <map>
#include <string>

#include "enemies/base_boss.h"
#include "enemies/so_boss_stats.h"

class BossMonkeyMinion;

// The numbers the monkey fights with at one health tier.
struct MonkeyTier {
    float stoneDamage = 0, spikeDamage = 0, spikeSpeed = 0, spikeDelay = 0;
    int numberSpikes = 0, numberMinions = 0;
};
// At or above 65 % health the base values, from 35 % up to 65 % the `_hp65_` ones, below 35 %
// the `_hp35_` ones.
MonkeyTier TierOf(const SO_BossMonkeyStats& stats, float hpPercent);

// The great ape of stage 3.8. It leaps in, then cycles: two stones; a spike rain from the trap
// above the arena; then, if a spike hit the hero, one more stone, else a second rain; then a roar
// that calls a wave of stone-throwing minions while it cannot be hit. The first minion killed
// after the whole wave has come ends that: two stones then a rain, or a rain at once.
class BossMonkey : public BaseBoss {
  public:
    enum class NextAction { None = 0, ThrowStone = 1, DropSpike = 2, SpawnMinions = 3 };
    static constexpr float kEntranceSeconds = 0.5f;
    static constexpr float kArmDelay = 0.5f;
    static constexpr float kThrowAgainSeconds = 1;
    static constexpr float kMinionEverySeconds = 0.5f;
    // Without points from a trigger or the map, minions come from beside the boss and spread
    // this far to its left.
    static constexpr float kFallbackSpread = 6;

    // Authored on the template.
    std::string minionTemplate, stoneTemplate;
    engine::Ref<engine::GameObject> stoneStartPoint, spawnSlamSmokePoint;
    engine::Vec2 stoneDirection{-1, 1};
    std::string throwStone, groundSlam, roar1, roar2, appear;
    std::string eventThrowStone, eventSlam;
    std::string soundAppear, soundIdle, soundSpawn, soundThrowStone;

    // Run-time state.
    NextAction nextAction = NextAction::None;
    bool flagMovingEntrance = true;
    bool flagStone = false, flagSpike = false, flagSpawn = false;
    bool flagChangeStateAfterSpawn = false;
    int totalStone = 0, countStone = 0;
    bool isSpikeHitPlayer = false;
    engine::Vec2 minionSpawnPoint, minionMostLeftPoint, minionMostRightPoint;
    std::map<const engine::GameObject*, engine::Ref<BossMonkeyMinion>> activeMinions;

    void Start() override;
    void Update() override;
    void LoadStatsAsset() override;
    void Attack() override;
    void Renew() override;
    void StartDie() override;
    void PlayAnimationThrow() override;
    void PlayAnimationIdle() override;
    void HandleAnimationEvent(const engine::TrackEntryPtr& entry, const engine::Event& e) override;
    void HandleAnimationCompleted(const engine::TrackEntryPtr& entry) override;

    void Entrance();
    // The minions' spawn point and the bounds they spread between (the trigger's or the map's).
    void SetPoints(engine::Vec2 spawnPoint, engine::Vec2 mostLeft, engine::Vec2 mostRight);
    bool HasPoints() const { return hasPoints_; }
    void ActiveStone(int total);
    void ActiveSpike();
    void ActiveSpawn();
    void ActiveSoundIdle(bool isActive);
    void PlayAnimationSlam();
    void PlayAnimationRoar();
    void OnSpikeTrapEnd();
    void OnUnitDie(const BaseUnit& unit);

    // The values of the tier the boss's health is in now.
    MonkeyTier Tier() const;
    // The wave of minions is still coming.
    bool IsSpawningMinions() const { return spawning_.IsRunning(); }

  private:
    engine::Routine SpawnMinions();
    // Not ready now; kArmDelay later the phase's flag alone is set and the boss is ready. A
    // pending arming is a named call, so the end of the shielded phase can cancel it.
    void Arm(bool BossMonkey::*flag);
    // Back from the shielded phase: hittable again, then stones and a rain, or a rain.
    void Resume();
    void StartSpikeRain();
    void FindMapPoints();
    const SO_BossMonkeyStats* Numbers() const { return numbers_.get(); }

    std::shared_ptr<const SO_BossMonkeyStats> numbers_;
    engine::RoutineHandle spawning_;
    bool listening_ = false;
    bool hasPoints_ = false;
    bool awaitingSpikes_ = false;
};
