#pragma once

#include <string>
#include <vector>

#include "enemies/base_boss.h"
#include "enemies/boss_bullets.h"
#include "enemies/so_boss_stats.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/line_renderer.h"
#include "engine/routine/routine.h"

class LaserBossVenom;

// The mutant of stage 2.4, clinging to the lab's far wall. It fades in, then cycles: a laser that
// sweeps after the hero for 1.5 s (3 s below half health), leaving poison where it touches the
// ground; then volleys of poison; then the laser again. It never moves or turns; killed, it drops
// to the floor and bursts.
class BossVenom : public BaseBoss {
  public:
    static constexpr float kAppearSeconds = 1;
    static constexpr float kChangeActionSeconds = 0.3f;
    static constexpr float kScanStartSeconds = 0.5f;
    static constexpr float kSweepSeconds = 1.5f, kRageSweepSeconds = 3;
    static constexpr float kBurstAfterLandingSeconds = 1;

    // Authored on the template.
    std::string bulletTemplate, poisonTrapTemplate;
    engine::Ref<engine::GameObject> head;  // hit shape, enabled once it has appeared
    engine::Ref<LaserBossVenom> laser;
    std::string idleToLaser, idleToShoot, shootToIdle, shootLaser, shootPoison;
    std::string eventShootLaser, eventShootPoison1, eventShootPoison2, eventShootPoison3;
    std::string soundChangeState1, soundChangeState2, soundShootPoison, soundLaser;
    engine::Ref<engine::GameObject> mouth;  // carries the poison fire points
    std::vector<engine::Ref<engine::GameObject>> poisonFirePoints;  // at least 3
    float maxDistanceDelta = 15;
    // Handed over by its trigger; the behaviour does not read them.
    engine::Vec2 FurthestLaserPoint, NearestLaserPoint;

    // Run-time state.
    bool flagLaser = false, flagPoison = false;
    bool isScanningLaser = false, isPingPongLaser = false;
    engine::Vec2 defaultAimPointPosition;
    float timerScanLaser = 0;
    float delayChangeAction = kChangeActionSeconds;
    float delayShoot = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LoadStatsAsset() override;
    void Attack() override;
    void Renew() override;
    void StartDie() override;
    void ResetAim() override;
    void HandleAnimationEvent(const engine::TrackEntryPtr& entry, const engine::Event& e) override;
    void HandleAnimationCompleted(const engine::TrackEntryPtr& entry) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    void AppearDone();
    void ActiveLaser();
    void ScanLaser();
    void StopLaser();
    void ActiveShootPoison();
    void ReleasePoisonBullet(const engine::GameObject& point);
    void SpawnPoisonTrap(engine::Vec2 position);
    engine::Routine ReleasePoisonBulletRoutine();

    float SweepSeconds() const { return isPingPongLaser ? kRageSweepSeconds : kSweepSeconds; }
    float LaserDamage() const;
    float PoisonDamage() const;
    float PoisonSpeed() const;

  private:
    // Turns the mouth (and the poison fire points on it) towards the aim point.
    void TurnMouth();
    const SO_BossVenomStats* Numbers() const { return numbers_.get(); }
    std::shared_ptr<const SO_BossVenomStats> numbers_;
    bool started_ = false;
    bool burst_ = false;
};

// The Venom's beam: a ray from its origin along its right axis, drawn with a crackling second line.
// The first thing on `collisionMask` stops it; where it first touches the ground it tells its boss,
// and while the hero is the first thing it meets he takes the laser damage every 0.3 s.
class LaserBossVenom : public engine::Component {
  public:
    static constexpr float kDamageSeconds = 0.3f;

    engine::Ref<engine::LineRenderer> laserRender, laserNoise;
    engine::Ref<engine::GameObject> hitEffect;
    engine::LayerMask collisionMask;
    float laserRange = 10;
    int noiseCount = 10;
    float noiseWidth = 0.02f;
    float noiseRandomOffset = 0.12f;
    // The last cast's first collider (none when it met nothing) and where the beam ends.
    struct Hit {
        engine::Ref<engine::Collider2D> collider;
        engine::Vec2 point;
    } hit;
    bool flagFirstHitGround = false;
    engine::Ref<BossVenom> boss;
    float timerApplyDamage = 0;

    void Start() override;
    void OnDisable() override;
    void LateUpdate() override;
    void ApplyDamage();
    // Whether the stored hit is on the ground layer.
    bool HitsGround() const;
};
