#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "enemies/base_boss.h"
#include "enemies/so_boss_submarine_stats.h"
#include "engine/routine/routine.h"
#include "weapons/base_muzzle.h"

class BossSubmarineColliderGore;
class EnemyMarine;
struct UnitDieData;

// What the submarine does once the current series or ram is over.
enum class BossMarineAction : int32_t {
    None = 0,
    Rocket = 1,
    Torpedo = 2,
    SpawnMarine = 3,
    Gore = 4
};

// The war submarine of stage 3.4, fought from the rubber boat. It surfaces at its base, then
// cycles: a series of homing rockets; marines sent through its hatch; rockets again. A hero who
// lingers less than 5 units in front of its bow is rammed between the series. From half health
// on it is in rage: more and stronger rockets, each rocket series followed by torpedoes along the
// water and a larger wave of stronger marines. It goes on once a wave is down to one marine.
class BossSubmarine : public BaseBoss {
  public:
    static constexpr float kEntrySeconds = 4, kEntryShakeSeconds = 3.5f;
    static constexpr float kArmSeconds = 0.5f;
    static constexpr float kGoreReach = 5;  // the ram: hero ahead of the bow by less than this
    static constexpr float kGoreDelaySeconds = 1;
    static constexpr float kGoreDistance = 3.5f, kGoreOutSeconds = 1, kGoreBackSeconds = 1.5f;
    static constexpr float kMarineStartBelow = 1;  // marines fight this far below the boss's root
    // A boat splashing down this close to a marine (horizontally; and at most this far above it)
    // hurts it for [kSplashDamageMin, kSplashDamageMax).
    static constexpr float kSplashReachX = 1.2f, kSplashReachY = 1.3f;
    static constexpr int kSplashDamageMin = 100, kSplashDamageMax = 150;

    // Authored on the template.
    std::string rocketTemplate, dustMuzzleTemplate, torpedoTemplate;
    int marineTemplate = 10;  // the marine kind
    engine::Ref<engine::GameObject> rocketFirePoint, torpedoFirePoint, marineSpawnPoint;
    engine::Ref<BossSubmarineColliderGore> colliderGore;
    std::string shootRocket, idleToRocket, spawn, shootTorpedo;
    std::string eventShootRocket, eventShootTorpedo, eventSink;
    std::string soundOpenDoor, soundShootRocket, soundShootTorpedo;
    std::vector<std::string> soundMarineAppear;

    // Run-time state.
    engine::Ref<BaseMuzzle> dustMuzzle;
    bool isMovingToBase = true;
    bool flagRocket = false, flagTorpedo = false, flagMarine = false;
    bool isSpawningMarines = false;
    float underWaterPosY = 0;
    engine::Vec2 destinationRocket;
    float delayRocket = 0, delaySpawnMarine = 0;
    BossMarineAction nextAction = BossMarineAction::None;
    std::vector<engine::Ref<EnemyMarine>> activeMarines;

    void Awake() override;
    void Update() override;
    void LoadStatsAsset() override;
    void Attack() override;
    void Renew() override;
    void StartDie() override;
    void HandleAnimationEvent(const engine::TrackEntryPtr& entry, const engine::Event& e) override;
    void HandleAnimationCompleted(const engine::TrackEntryPtr& entry) override;

    void MoveToBase();
    void ActiveRocket();
    void ActiveTorpedo();
    void ActiveMarine();
    void ActiveGore();
    void ActiveNextAction();
    void CheckEnableGore();
    void ActiveDustMuzzle(engine::GameObject& point);
    void OnUnitDie(const UnitDieData& data);
    void OnRubberBoatTriggerWater(engine::Vec2 position);
    engine::Routine ReleaseRocket();
    engine::Routine ReleaseTorpedo();
    engine::Routine SpawnMarine();

    // The numbers at the boss's current health.
    int RocketCount() const;
    float RocketDamage() const;
    float RocketSpeed() const;
    int MarineCount() const;
    int MarineLevel() const;
    float GoreDamage() const;
    // Whether a marine wave is out and the boss waits for it to thin out.
    bool IsWaitingForMarines() const { return waitingForMarines_; }

  private:
    void ShootRocket();
    void ShootTorpedo();
    // The wave is down to one marine or none (and no more are coming): the boss goes on.
    void ResumeAfterWaveIfThin();
    void ForgetGoneMarines();
    const SO_BossSubmarineStats* Numbers() const { return numbers_.get(); }
    std::shared_ptr<const SO_BossSubmarineStats> numbers_;
    bool waitingForMarines_ = false;
};

// The bow's ram area, shown for a ram: the hero it meets takes the ram damage and is shoved
// away from the bow; then it hides, so one ram hurts once. A ram that misses leaves it out.
class BossSubmarineColliderGore : public engine::Component {
  public:
    static constexpr float kPushForce = 6;
    engine::Ref<BossSubmarine> boss;

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
