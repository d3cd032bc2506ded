#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/json_resource.h"
#include "enemies/enemy_spawn_data.h"
#include "enemies/enemy_state.h"
#include "enemies/walk_bounds.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/layer_mask.h"
#include "engine/routine/routine.h"
#include "framework/pooling_controller.h"
#include "units/base_unit.h"
#include "weapons/item_drop_data.h"

class FarSensor;
class NearSensor;

// Base of every hostile unit: the four-state machine, detection of the hero by a far and a near
// circle, facing, patrol between random points, closing in with obstacle jumps, aiming, hit
// reactions, death with item drops, activation from a spawn record and pooling. Concrete kinds
// override the virtual steps; everything here runs on the frame loop, the enemy's routines and
// the skeleton's callbacks.
class BaseEnemy : public BaseUnit {
  public:
    static constexpr float kSensorRearmSeconds = 0.5f;
    static constexpr float kJumpSeconds = 0.5f;
    static constexpr float kReadyAfterAimSeconds = 0.5f;
    static constexpr float kHealthBarShowSeconds = 2;
    static constexpr float kFadeInSeconds = 2.5f;
    static constexpr float kFlashSeconds = 0.1f;
    static constexpr float kRunFactor = 1.5f;
    static constexpr float kProbeLength = 0.15f;
    static constexpr float kArrivalDistance = 0.1f;
    static constexpr float kMinCloseRange = 1.5f;
    static constexpr float kStunAngularDrag = 0.05f;
    static constexpr float kBossSlowMotionSeconds = 3.5f;
    static constexpr float kShootMixOut = 0.5f, kShootMixDelay = 0.1f;
    static constexpr int kTrackBody = 0, kTrackAction = 1, kTrackAim = 2;

    // Authored on the template.
    bool canMove = true;
    bool canJump = false;
    bool isMainUnit = false;
    bool isRunPassArea = true;
    bool isMiniBoss = false;
    bool isFinalBoss = false;
    bool isEffectMeleeWeapon = true;
    bool isInvisibleWhenActive = false;
    int bounty = 0;
    EnemyState state = EnemyState::None;
    engine::Vec2 moveForce;  // per movement step, for facing right
    engine::Vec2 jumpForce;
    engine::Ref<engine::GameObject> groupTransformPoints;  // mirrored with the facing
    engine::Ref<engine::GameObject> frontCheckPoint;
    engine::Ref<engine::GameObject> groundCheckPoint;
    engine::Vec2 basePosition;
    engine::Ref<FarSensor> farSensor;
    engine::Ref<NearSensor> nearSensor;
    engine::Ref<engine::Collider2D> bodyCollider;
    engine::Ref<engine::Collider2D> footCollider;
    std::string soundAttack;
    engine::LayerMask layerMaskCheckJump;
    engine::LayerMask layerMaskCheckObstacle;  // walls, line of sight and ground
    int zoneId = 0;
    int packId = 0;
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    std::string aimBone;
    std::string gunBone, knifeBone, firePointBone;
    std::string idle, move, moveFast, shoot, throwGrenade, meleeAttack, aim;
    std::vector<std::string> dieAnimationNames;
    std::string eventMeleeAttack, eventThrowGrenade, eventShoot;
    std::string defaultSkin, skinMap1, skinMap2, skinMap3;
    engine::Ref<engine::GameObject> effectStun;
    // The per-level stats asset, "{0}" replaced by the level.
    std::string statsAssetPath;
    // The kind's own pool, where Deactive puts it away.
    framework::PoolKind poolKind = framework::PoolKind::EnemyRifle;

    // Run-time state.
    engine::Ref<BaseUnit> target;
    bool isNotAllowMoveForward = false;
    bool isRunning = false;
    bool isReadyAttack = false;
    bool isAllowAttackTarget = false;
    bool flagGetCloseToTarget = false;
    bool flagMove = true;
    bool flagJumpPassObstacle = false;
    float timeChangePatrolPoint = 3;
    float closeUpRange = 2;
    float lastTimeAttack = 0;
    float timeCountPatrol = 0;
    engine::Vec2 destinationMove;
    std::vector<engine::Ref<BaseUnit>> nearbyVictims;
    bool isBlinkingEffect = false;
    float minTimeMove = 1, maxTimeMove = 2;
    engine::RoutineHandle hideHealthBarRoutine;
    std::vector<ItemDropData> itemDropList;
    // Set by the stage for a placed enemy of a zone, whether the zone's walls are up or not, so
    // that a locked zone's own enemies never walk out of it; cleared by renewal.
    std::optional<WalkBounds> walkBounds;
    // Came in from a side of the view (the campaign's side spawning); cleared by renewal.
    bool isSideSpawn = false;

    // The first-update hook and the per-frame hook.
    void Start() override;
    void Update() override;
    // After the frame's moves: back inside the walk bounds (pushes, knock-backs, jumps).
    void LateUpdate() override;

    virtual void StartIdle();
    virtual void StartPatrol();
    virtual void StartAttack();
    virtual void StartDie();
    // Campaign only: places and renews the enemy from a spawn record at the stage's level.
    virtual void Active(const EnemySpawnData& spawnData);
    virtual void InitSkin();
    virtual void InitWeapon() {}
    virtual void InitSortingLayerSpine() {}
    virtual void ReleaseAttack();
    virtual void Patrol();
    virtual void CheckAllowAttackTarget();
    virtual void CheckAllowMovePatrol();
    virtual bool IsTargetInCloseRange() const;
    virtual void CancelCombat();
    virtual void StartChasingTarget();
    virtual void GetCloseToTarget();
    virtual void ReadyToAttack();
    virtual void SetColliderLayers(bool isActive);
    virtual void SetCloseRange();
    virtual void InitPatrolPoint();
    virtual void SetDestinationPatrol(bool isMoveForward);
    // The drop roll: at most one listed item, plus the bounty's coins.
    virtual std::vector<ItemDropData> GetItemDrop();
    virtual void FadeIn();
    virtual void FadeInDone() {}
    virtual void ResetAim();
    // A stored enemy of the pool, else a fresh copy of the template under the pool's group.
    static BaseEnemy* FromPool(framework::PoolKind kind, const std::string& path);
    virtual void ActiveSensor(bool isActive);
    virtual void OnUnitGetInFarSensor(BaseUnit& unit);
    virtual void OnUnitGetOutFarSensor(BaseUnit& unit);
    virtual void OnUnitGetInNearSensor(BaseUnit& unit);
    virtual void OnUnitGetOutNearSensor(BaseUnit& unit);
    virtual void PlayAnimationShoot(int trackIndex);
    virtual void PlayAnimationMeleeAttack();
    virtual void PlayAnimationThrow();
    virtual void PlayAnimationDie();
    virtual void PlayAnimationIdle();
    virtual void PlayAnimationMove();
    virtual void PlayAnimationMoveFast();
    virtual void TrackAimPoint();
    virtual void ActiveAim(bool isActive);
    virtual void UpdateTransformPoints();

    // BaseUnit
    bool IsFacingRight() const override;
    void Awake() override;
    void EffectTakeDamage() override;
    void LoadStatsAsset() override;
    void ReloadStats() override;
    void Idle() override;
    void Move() override;
    void UpdateDirection() override;
    void Attack() override {}
    void Die() override;
    void HandleAnimationEvent(const engine::TrackEntryPtr& entry, const engine::Event& e) override;
    void HandleAnimationCompleted(const engine::TrackEntryPtr& entry) override;
    void Renew() override;
    void Active(int id, int level, engine::Vec2 position) override;
    void Deactive() override;
    void UpdateHealthBar(bool isAutoHide) override;
    void SetTarget(BaseUnit* unit) override;
    // Only the horizontal position is tested against the view.
    bool IsOutOfScreen() const override;
    void GetStun(float duration) override;
    // Killed and counted like any kill, then put away at once: nothing is dropped where no one
    // can reach it.
    void FallOutOfWorld() override;
    bool IsFinalBoss() const override { return isFinalBoss; }
    bool IsMiniBoss() const override { return isMiniBoss; }
    bool IsEffectMeleeWeapon() const override { return isEffectMeleeWeapon; }

    void SwitchState(EnemyState newState);
    engine::Vec2 GetRandomPatrolPoint(bool isMoveForward) const;
    void SetDestinationMove(engine::Vec2 point) { destinationMove = point; }
    // 0.5 s later: chase the hero at run speed.
    void DelayTargetPlayer();
    void AlphaSetter(float alpha);
    void ColorSetter(engine::Color color);
    void ChangeColorToDefault();

    engine::Skeleton* GetSkeleton() const;
    // The body centre lies inside the game camera's view (always true without a camera).
    bool IsInView() const;

  protected:
    // Whether the per-frame step tracks the aim point after facing (the shooting kinds).
    bool tracksAimPoint = false;

    // Common attack openings: CancelCombat when the target is gone; true when the step may go on.
    bool CheckTargetForAttack(bool cancelWhenDead);
    // The standard shooting step: close in, line of sight, readiness and the attack rate.
    void StandardShootingStep();
    // The map number the skins and weapons follow: the campaign stage's map, a random 1-3 in
    // survival, none (0) otherwise.
    static int SkinMapNumber();
    // The per-map template index of the armed kinds.
    static int WeaponIndex(int count);
    bool IsPlaying(int track, const std::string& animation) const;
    engine::TrackEntryPtr SetAnimation(int track, const std::string& animation, bool loop);
    void EmptyTrack(int track, float mix = 0);
    // The shot on `track`, cut in at once and mixed out of the action track shortly after.
    void PlayShootOnTrack(int track);
    // Hides a sensor for a moment so the physics reports a fresh entry when it comes back.
    void RearmSensor(engine::GameObject& sensor, std::function<void()> afterShown);
    bool HasGround() const;
    // Facing a walk bound it has reached: it may not walk on that way.
    bool IsAtWalkBoundAhead() const;
    void KeepInsideWalkBounds();
    // The kind's stats asset of type T for the current level (null when absent).
    template <class T>
    std::shared_ptr<const T> LoadStats() const {
        std::string path = statsAssetPath;
        if (const auto at = path.find("{0}"); at != std::string::npos)
            path.replace(at, 3, std::to_string(level));
        return LoadDataAsset<T>(path);
    }

    // The per-map skin InitSkin picked (1-3), or 0 for none.
    int chosenSkinMap_ = 0;

    // Where a deactivated enemy goes: its kind's pool (bosses are destroyed instead).
    virtual void PutAway();

  private:
    void HideHealthBarLater();
    void OnStunEnd();
    void BossDeathSequence();

    float authoredNearRadius_ = -1;
    bool listening_ = false;
};
