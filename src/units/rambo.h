#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/game_enums.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/shape_colliders.h"
#include "engine/routine/routine.h"
#include "units/base_unit.h"

class BaseGun;
class BaseMeleeWeapon;
class BaseGrenade;
class BaseSkillTree;
struct UnitDieData;
struct ItemDropData;

enum class PlayerState : int32_t { Idle = 0, Move = 1, Crouch = 2, Jump = 3, Die = 4 };

// The box of the hero's body collider in one posture (x values are kept from the template).
struct BodyColliderShape {
    float offsetY = 0;
    float height = 0;
};

// The hero: the one unit the player steers. Two sticks (movement and aim), a normal gun, an
// optional special gun and picked-up gun, a melee weapon that takes over when enemies are in
// reach, and grenades. It listens to the HUD's buttons and the stage's events on the event bus,
// drives the HUD and the camera and hands its hits to the damage model. One subclass exists per
// playable character (Rambo_0). Every reference and tuning value below comes from the template.
class Rambo : public BaseUnit {
  public:
    static constexpr float kStickThreshold = 0.25f;    // a stick beyond it counts as used
    static constexpr float kSteepRatio = 0.5f;         // |v / h| above it: a vertical push
    static constexpr float kAttackStickFire = 0.7f;    // the attack stick fires beyond it
    static constexpr float kCrossBurstMaxRate = 0.2f;  // guns at most this slow add the burst
    static constexpr float kLowHpLoopPercent = 0.2f;   // the alarm below it
    static constexpr float kDeathSlowMotion = 3.5f;    // seconds
    static constexpr float kReviveByGemHp = 0.5f;      // share of maximum hit points
    static constexpr float kReviveByAdsHp = 0.3f;
    static constexpr float kImmortalBlinkStep = 0.2f;  // seconds per alpha toggle
    static constexpr float kImmortalBlinkAlpha = 0.5f;
    static constexpr float kHealthPickupShare = 0.5f;  // of the missing hit points
    static constexpr float kHealthPickupMinimum = 500;
    static constexpr float kBoosterHpShare = 0.4f;  // the HP booster restores this much
    static constexpr float kCampaignBoosterShare = 0.1f;
    static constexpr float kShootMixOut = 0.5f;  // the shot's fade, and its delay
    static constexpr float kShootMixDelay = 0.1f;
    static constexpr float kThrowGrenadeSpeed = 1.5f;
    static constexpr float kHurtTintSeconds = 0.1f;
    static constexpr float kVictoryEndDelay = 0.5f;
    static constexpr float kRestoredAngularDrag = 0.05f;
    static constexpr float kMeleeKillTextHeight = 2;
    static constexpr int kGunDropIdOffset = 97;  // gun id = item drop type + 97

    // Parts of the template.
    engine::Ref<engine::GameObject> spawnCrossBulletPoint, throwGrenadePoint, groundCheck;
    engine::Ref<engine::GameObject> groupWeapon, groupTransformFlip;
    engine::Ref<engine::BoxCollider2D> colliderBody;
    engine::Ref<engine::GameObject> aimParent, aimReference;
    std::string aimBone = "aim";
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    engine::Ref<engine::GameObject> effectDustGround, effectRestoreHP, effectStun, effectImmortal;
    engine::LayerMask layerMaskCheckObstacle;

    // Tuning.
    engine::Vec2 moveForce{1, 0};              // impulse per physics step at full stick
    engine::Vec2 jumpForce{0, 7};              // jump impulse
    engine::Vec2 throwGrenadeDirection{1, 1};  // for a hero facing right
    float throwForceValue = 5;
    float fallForceValue = 4;  // horizontal impulse of a knock-back
    BodyColliderShape standingCollider{0.63f, 1.09f};
    BodyColliderShape crouchingCollider{0.4f, 0.6f};
    float defaultReviveImmortalTime = 3;

    // Sounds.
    std::string soundGetItemDrop, soundMoveUnderWater, soundRevive, soundChangeWeapon, soundLowHp,
        soundKnifeKill, soundGrenadeKill;
    // Feedback of the body: take-off, landing, a hit taken (optional).
    std::string soundJump, soundLand, soundHurt;
    // Bones and animation events.
    std::string equipGunBoneName = "gun", equipMeleeWeaponBoneName = "melee",
                effectWindBoneName = "wind";
    std::string eventFootstep = "eventFootstep", eventMeleeAttack = "eventMeleeAttack",
                eventThrowGrenade = "eventThrowGrenade";
    // Animations (track 0 body, 1 upper-body actions, 2 aim pose, 3 look-down overlay). `idle`,
    // `shoot`, `aim` and `meleeAttack` are set from their variants by the weapon in hand.
    std::string idle = "idleRifle", idleRifle = "idleRifle", idlePistol = "idlePistol";
    std::string move = "move", crouch = "crouch", jump = "jump";
    std::string shoot = "shootRifle", shootRifle = "shootRifle", shootPistol = "shootPistol";
    std::string aim = "aimRifle", aimRifle = "aimRifle", aimPistol = "aimPistol";
    std::string lookDown = "lookDown";
    std::string meleeAttack = "knife", knife = "knife", pan = "pan", guitar = "guitar";
    std::string throwGrenade = "throwGrenade";
    std::vector<std::string> dieAnimationNames{"die1", "die2", "die3"};
    std::string victory = "victory", parachute = "parachute", idleInJet = "idleInJet",
                fallBackward = "fallBackward";

    bool enableAttack = true, enableMoving = true, enableJumping = true, enableAiming = true,
         enableCrouching = true, enableFlipX = true;

    // Run-time state.
    PlayerState state = PlayerState::Idle;
    bool isGrounded = false;
    WeaponType currentWeaponType = WeaponType::None;
    int numberOfGrenade = 0;
    int grenadeLevel = 1;
    float meleeAttackRate = 1;
    float inputHorizontalValue = 0, inputVerticalValue = 0;
    float xAttackDirection = 0, yAttackDirection = 0;
    float lastTimeShoot = -1e9f, lastTimeMeleeAttack = -1e9f;
    bool isUsingHorizontal = false, isUsingVerticalUp = false, isUsingVerticalDown = false;
    bool flagJump = false;
    bool flagLookDown = false, flagLookUp = false, flagSpawnCrossBullet = false;
    bool flagMeleeAttack = false, flagThrowGrenade = false;
    bool flagAnimVictory = false;
    bool isFiring = false, isAutoFire = false;
    bool isCooldownGrenade = false;
    bool isUsingNormalGun = true;
    bool isBlinkingEffect = false;
    bool isDamageBuffed = false, isCriticalBuffed = false, isSpeedBuffed = false;
    bool isRenew = false;
    int countRevive = 0;
    int countComboKill = 0, countComboKillBySpecialGun = 0;
    engine::Vec2 lastDiePosition;
    // Where the hero last stood on the ground: a revive after a fall out of the world puts him
    // back there.
    engine::Vec2 lastGroundedPosition;
    // The character's skill tree (characters set it; null: no skills).
    BaseSkillTree* skillTree = nullptr;

    // Weapons in hand or carried.
    BaseGun* normalGun() const { return normalGun_.Get(); }
    BaseGun* specialGun() const { return specialGun_.Get(); }
    BaseGun* dropGun() const { return dropGun_.Get(); }
    BaseMeleeWeapon* meleeWeapon() const { return meleeWeapon_.Get(); }
    // The weapon object in hand (a gun or the melee weapon), or null.
    engine::GameObject* currentWeapon() const { return currentWeapon_.Get(); }

    // Enemies inside the melee zone, and the victims of the running swing.
    const std::vector<engine::Ref<BaseUnit>>& nearbyEnemies() const { return nearbyEnemies_; }
    void AddNearbyEnemy(BaseUnit& enemy);
    void RemoveNearbyEnemy(const BaseUnit& enemy);

    // BaseUnit.
    bool IsMoving() const override;
    bool IsFacingRight() const override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void EffectTakeDamage() override;
    void LoadStatsAsset() override;
    void Move() override;
    void UpdateDirection() override;
    void Jump() override;
    void Attack() override;
    void Die() override;
    void FallOutOfWorld() override;
    void HandleAnimationStart(const engine::TrackEntryPtr& entry) override;
    void HandleAnimationEvent(const engine::TrackEntryPtr& entry,
                              const engine::Event& event) override;
    void HandleAnimationCompleted(const engine::TrackEntryPtr& entry) override;
    void Active(int id, int level, engine::Vec2 position) override;
    void AvoidSlideOnInclinedPlane() override;
    void ReloadStats() override;
    void TakeDamage(AttackData attackData) override;
    void TakeDamage(float damage) override;
    void Renew() override;
    void UpdateHealthBar(bool isAutoHide) override;
    AttackData GetCurentAttackData() override;
    void GetStun(float duration) override;
    void FallBackward(float duration) override;

    // Stat increases of the rebuild: boosters here, skills in the characters.
    virtual void CalculateBaseStatsIncrease();
    virtual void SwitchWeapon(WeaponType type);
    virtual AttackData GetGunAttackData();
    virtual AttackData GetMeleeWeaponAttackData();
    virtual AttackData GetGrenadeAttackData(const BaseGrenade& grenade);
    virtual float GetReviveImmortalDuration() const { return defaultReviveImmortalTime; }
    virtual void ReleaseGrenade();
    // A health pickup ignores `value` and restores half the missing hit points, at least 500.
    virtual void RestoreHP(float value, bool isFromItemDrop);
    virtual void OnFinishStage(float delayEndGame);
    virtual void OnCompleteSurvivalWave();
    // The skill button: uses the bound active skill, when there is one.
    virtual void OnActiveSkill();
    virtual void OnUseSupportHP() { RestoreFullHp(); }
    virtual void OnUseSupportGrenade(int quantity);
    virtual void OnUseSupportBomb() {}
    virtual void OnUseSupportBooster(BoosterType type);

    void RestoreFullHp();
    // Turns the hero to face right or left (a vehicle seats him facing its way).
    void SetLookDir(bool right) { Face(right); }
    void Revive(float hpPercent, engine::Vec2 position);
    // Plays a looping pose on the body track: the parachute arrival, the ride in the jet.
    void PlayBodyAnimation(const std::string& name, bool loop = true);

    // The button operations (the HUD's events call them).
    void TryJump();
    void TryThrowGrenade();
    void TrySwitchGun();
    void OnToggleAutoFire();
    void OnSpecialGunOutOfAmmo();
    void GetGunDrop(int gunId);
    void UnequipDropGun();
    void OnKillUnit(const UnitDieData& data);
    void OnGetItemDrop(const ItemDropData& data);
    void OnReviveByGem();
    void OnReviveByAds();

  protected:
    // The grenade cooldown: `cooldown` seconds, shown on the HUD button.
    virtual engine::Routine CoolDownGrenade(float cooldown);
    bool IsDead() const { return isDead || state == PlayerState::Die; }
    void RefreshLowHealth();
    void OnLowHealth() override { RefreshLowHealth(); }
    // The victory pose of a won stage has begun.
    virtual void OnVictoryPoseStarted() {}
    void SetSkin(const std::string& skin);
    static void Show(const engine::Ref<engine::GameObject>& object, bool shown);
    // Shows a particle effect and restarts it.
    static void RestartEffect(const engine::Ref<engine::GameObject>& object);
    // The blinking immortality after a revive is running.
    bool IsImmortalBlinking() const { return immortalRoutine_.IsRunning(); }

  private:
    void RegisterListeners();
    void RegisterItemDropListener();
    void OnAnimationStart(const engine::TrackEntry& entry);
    void OnAnimationEvent(const engine::Event& event);
    void OnAnimationCompleted(const engine::TrackEntry& entry);
    void InitWeapons();
    void ProcessInput();
    void PostAttackStickFire();
    void ReadAttackAxes();
    void CheckGrounded();
    void ChangeState(PlayerState next);
    void ResizeBodyCollider();
    void ShowAimPose();
    void TrackAimPoint();
    void Face(bool right);
    void LookUp();
    void LookDown();
    void StopLookingDown();
    void StopLooking();
    void ShowGunLabel();
    void OnShootEvent(bool held);
    void OnDeathAnimationCompleted();
    void OnVictoryCompleted();
    void StartImmortal(float duration);
    engine::Routine ImmortalBlink(float duration);
    engine::Routine TintRed();
    engine::Routine VictoryAfter(float delay);
    void StartVictoryPose();
    void HitMeleeVictims();
    void AfterGrenadeReleased(float cooldown);

    // The weapon side (rambo_weapons.cpp).
    // The gun the player selected: normal if selected, else the drop gun if carried, else the
    // special gun.
    WeaponType SelectedGunType() const;
    bool SelectedGunInHand() const;
    BaseGun* GunInHand() const;
    engine::Transform* WeaponGroup();
    // A gun built under the weapon group, riding the gun bone, hidden until switched to.
    BaseGun* EquipGun(int id, int level);
    void AttachToBone(engine::GameObject& weapon, const std::string& bone);
    engine::GameObject* WeaponObject(WeaponType type) const;
    void SwitchWeapon(WeaponType type, bool force);
    void ForceSwitchToNormalGun() { SwitchWeapon(WeaponType::NormalGun, true); }
    void ApplyWeaponOptions();
    void FireGunInHand();
    void ReleaseCrossBurst();
    void OnMeleeSwingStart();
    void OnMeleeSwingEnd();
    void ShowMeleeKillText(engine::Vec2 position);
    void SaveSpecialGunAmmo();
    float Now() const;
    engine::AnimationState* Animations() const;

    engine::Ref<BaseGun> normalGun_, specialGun_, dropGun_;
    engine::Ref<BaseMeleeWeapon> meleeWeapon_;
    engine::Ref<engine::GameObject> currentWeapon_;
    engine::Ref<BaseGrenade> grenadeTemplate_;  // the hidden grenade throws are taken from
    int grenadeId_ = -1;
    int gunSpecialId_ = -1;
    std::vector<engine::Ref<BaseUnit>> nearbyEnemies_, meleeWeaponVictims_;
    engine::RoutineHandle cooldownGrenadeRoutine_, immortalRoutine_, tintRoutine_;
    bool victoryPose_ = false;  // per-frame updates stop for the victory pose
    // The stage finished while the hero lay dead (killed during the last kill's slow motion):
    // he celebrates once revived, with this delay.
    std::optional<float> finishAfterRevive_;
    bool lowHpLoopOn_ = false;
    bool listening_ = false;
};
