/*
 * Drives an enemy from pool to pool: activation resets it, the frame step turns it and runs the
 * current state, and death plays an animation whose completion stores it again. Changes of state
 * go through SwitchState, which runs the entry step of the new state. Sensor callbacks set or drop
 * the target and raise flagGetCloseToTarget, which the attack step reads to decide whether to
 * walk. Shooting is a chain: the aim animation ends, readiness follows after a delay, the shoot
 * animation starts, and its event releases the attack. Renew has to undo whatever a previous life
 * left behind, since objects are reused.
 */
#include "enemies/base_enemy.h"

#include <spdlog/spdlog.h>
#include <algorithm>
#include <cmath>

#include "data/game_data.h"
#include "enemies/enemy_sensor.h"
#include "enemies/enemy_services.h"
#include "engine/animation/skeleton_renderer.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/util/random.h"
#include "framework/event_dispatcher.h"
#include "framework/game_layers.h"
#include "framework/sound_manager.h"
#include "units/unit_registry.h"
#include "units/unit_services.h"

namespace {

// The track entry of a callback as the unit hooks take it; valid for the call only.
engine::TrackEntryPtr Borrowed(engine::TrackEntry& entry) {
    // The aliasing constructor with an empty owner gives a non-null pointer that owns nothing, so
    // the null check in HandleAnimationCompleted passes and the entry is not deleted when the
    // pointer goes.
    return engine::TrackEntryPtr(std::shared_ptr<void>(), &entry);
}

float FacingSign(bool right) {
    return right ? 1.0f : -1.0f;
}

}  // namespace

// ---- creation and the frame step -------------------------------------------------------------

void BaseEnemy::Awake() {
    BaseUnit::Awake();
    // The skin comes before the weapon, so an InitWeapon override can already read chosenSkinMap_.
    InitSkin();
    InitWeapon();
    InitSortingLayerSpine();
}

void BaseEnemy::Start() {
    // The flag prevents a second registration, which would handle each animation event twice.
    // Without a skeleton it stays false, so a later call can still register.
    if (listening_ || !skeletonAnimation) return;
    listening_ = true;
    engine::AnimationStateListener listener;
    listener.start = [this](engine::TrackEntry& e) { HandleAnimationStart(Borrowed(e)); };
    listener.complete = [this](engine::TrackEntry& e) { HandleAnimationCompleted(Borrowed(e)); };
    listener.event = [this](engine::TrackEntry& e, const engine::Event& ev) {
        HandleAnimationEvent(Borrowed(e), ev);
    };
    skeletonAnimation->State().AddListener(*this, std::move(listener));
}

void BaseEnemy::Update() {
    if (isDead) return;
    // Facing is settled first because the patrol probes and Move below depend on it, and so does
    // the mirrored group of check points.
    UpdateDirection();
    if (tracksAimPoint) TrackAimPoint();
    // Idle may switch to Patrol, in which case the Patrol call right after it already takes its
    // first step in the same frame.
    Idle();
    Patrol();
    Attack();
}

void BaseEnemy::LateUpdate() {
    KeepInsideWalkBounds();
}

engine::Skeleton* BaseEnemy::GetSkeleton() const {
    return skeletonAnimation ? &skeletonAnimation->GetSkeleton() : nullptr;
}

bool BaseEnemy::IsFacingRight() const {
    // The skeleton's flip is the one record of facing: unflipped means right. An enemy without a
    // skeleton counts as facing right.
    const engine::Skeleton* skeleton = GetSkeleton();
    return !skeleton || !skeleton->FlipX();
}

// In the campaign the digits before the first dot of the stage id are the map, so "2.5" gives 2
// and "12.1" gives 12. An id without a dot is read whole, and a non-digit in that part gives 0.
int BaseEnemy::SkinMapNumber() {
    switch (GameData::mode) {
        case GameMode::Campaign: {
            const std::string& stage = GameData::currentStage.id;
            int map = 0;
            for (char c : stage.substr(0, stage.find('.'))) {
                if (c < '0' || c > '9') return 0;
                map = map * 10 + (c - '0');
            }
            return map;
        }
        case GameMode::Survival:
            // Drawn anew on each call, so two calls can disagree in survival. InitSkin therefore
            // stores its draw in chosenSkinMap_.
            return engine::Random::RangeInclusive(0, 2) + 1;
        default:
            return 0;
    }
}

// Turns the map number into a zero-based index and falls back to 0 outside the list. With count 2,
// map 2 gives index 1, while map 3 gives 2 and so falls back to 0; map 0 gives -1 and also ends at
// 0.
int BaseEnemy::WeaponIndex(int count) {
    if (count <= 0) return 0;
    int i = 0;
    if (GameData::mode == GameMode::Campaign)
        i = SkinMapNumber() - 1;
    else if (GameData::mode == GameMode::Survival)
        i = engine::Random::Range(0, count);
    return (i < 0 || i > count - 1) ? 0 : i;
}

void BaseEnemy::InitSkin() {
    std::string skin = defaultSkin;
    chosenSkinMap_ = SkinMapNumber();
    const std::string* perMap[] = {&skinMap1, &skinMap2, &skinMap3};
    // The map's own skin replaces the default only for maps 1 to 3 with a name filled in.
    // chosenSkinMap_ keeps the raw map number even when the default skin is the one used.
    if (chosenSkinMap_ >= 1 && chosenSkinMap_ <= 3 && !perMap[chosenSkinMap_ - 1]->empty())
        skin = *perMap[chosenSkinMap_ - 1];
    if (engine::Skeleton* skeleton = GetSkeleton(); skeleton && !skin.empty())
        skeleton->SetSkin(skin);
}

// ---- activation ------------------------------------------------------------------------------

void BaseEnemy::LoadStatsAsset() {
    baseStats = LoadStats<SO_BaseUnitStats>();
}

void BaseEnemy::ReloadStats() {
    // The reset comes first so that modifiers start from the base values instead of piling up over
    // repeated reloads.
    stats.ResetToBaseStats();
    ApplyModifier();
}

void BaseEnemy::Active(const EnemySpawnData& d) {
    if (GameData::mode != GameMode::Campaign) return;
    const int stageLevel = _StaticCampaignStageData::GetLevelEnemy(
        GameData::currentStage.id, GameData::currentStage.difficulty);
    Active(d.id, stageLevel, d.position);
    // The record is copied after the activation above because Renew resets these same fields;
    // written earlier, the zone, bounty and drops would be wiped.
    zoneId = d.zoneId;
    packId = d.packId;
    isMainUnit = d.isMainUnit;
    isRunPassArea = d.isRunPassArea;
    canMove = d.isCanMove;
    canJump = d.isCanJump;
    bounty = d.bounty;
    itemDropList = d.items;
}

void BaseEnemy::Active(int id_, int level_, engine::Vec2 position) {
    BaseUnit::Active(id_, level_, position);
    // Runs after the base activation because Renew puts alpha back to 1. Deactive clears the flag,
    // so it has to be set again before each activation that should fade in.
    if (isInvisibleWhenActive) FadeIn();
}

void BaseEnemy::FadeIn() {
    // Set at once so the enemy is not seen opaque before the tween's first step.
    AlphaSetter(0);
    engine::Tweens()
        .Value(*this, 0, 1, kFadeInSeconds, [this](float a) { AlphaSetter(a); })
        ->OnComplete([this] { FadeInDone(); });
}

void BaseEnemy::Renew() {
    BaseUnit::Renew();
    zoneId = packId = 0;
    isImmortal = false;
    flagJumpPassObstacle = false;
    canMove = true;
    canJump = false;
    isMainUnit = false;
    isRunPassArea = false;
    flagGetCloseToTarget = false;
    flagMove = true;
    isEffectMeleeWeapon = true;
    if (effectStun) effectStun->SetActive(false);
    bounty = 0;
    target.Reset();
    transform().SetParent(nullptr);
    // Drawn once per renewal, so one enemy waits equally long before each of its patrols in that
    // life.
    timeChangePatrolPoint = engine::Random::Range(minTimeMove, maxTimeMove);
    SetCloseRange();
    InitPatrolPoint();
    if (engine::Skeleton* skeleton = GetSkeleton()) {
        skeleton->SetFlipX(true);
        skeletonAnimation->State().ClearTracks();
        skeleton->SetToSetupPose();
    }
    // Must follow the flip above, since the check points are mirrored from the skeleton's facing.
    UpdateTransformPoints();
    SetColliderLayers(true);
    ActiveSensor(true);
    UpdateHealthBar(false);
    // UpdateHealthBar has just shown the bar if there is any health, so it is hidden again here
    // until the first hit.
    ActiveHealthBar(false);
    nearbyVictims.clear();
    itemDropList.clear();
    walkBounds.reset();
    isSideSpawn = false;
    // A unit killed while stunned or flashing comes back whole.
    SetEnabled(true);
    if (engine::Rigidbody2D* r = Rigid()) r->SetAngularDrag(kStunAngularDrag);
    isBlinkingEffect = false;
    isReadyAttack = false;
    ChangeColorToDefault();
    AlphaSetter(1);
    // Comes last so that StartIdle plays its animation on the tracks cleared above.
    SwitchState(EnemyState::Idle);
}

// Picks how near this enemy comes before it stops, and gives the near sensor the same radius so
// that detection and IsTargetInCloseRange agree. Without a near sensor closeUpRange keeps its
// earlier value.
void BaseEnemy::SetCloseRange() {
    EnemySensor* sensor = nearSensor.Get();
    if (!sensor) return;
    // Drawn from the authored radius every time, so that renewals do not shrink it.
    if (authoredNearRadius_ < 0) authoredNearRadius_ = sensor->Radius();
    closeUpRange = engine::Random::Range(kMinCloseRange, authoredNearRadius_);
    sensor->SetRadius(closeUpRange);
}

void BaseEnemy::InitPatrolPoint() {
    const engine::Vec2 p = transform().Position();
    destinationMove = {p.x + 0.5f * FacingSign(IsFacingRight()), p.y};
}

void BaseEnemy::SetColliderLayers(bool isActive) {
    using framework::GameLayers::BODY_ENEMY;
    using framework::GameLayers::DEFAULT;
    using framework::GameLayers::FOOT_ENEMY;
    // A dead enemy's colliders move to the default layer, so checks aimed at the enemy layers no
    // longer find them. Renew moves them back.
    if (engine::Collider2D* body = bodyCollider.Get())
        body->gameObject().SetLayer(isActive ? BODY_ENEMY : DEFAULT);
    if (engine::Collider2D* foot = footCollider.Get())
        foot->gameObject().SetLayer(isActive ? FOOT_ENEMY : DEFAULT);
}

void BaseEnemy::ActiveSensor(bool isActive) {
    if (EnemySensor* far = farSensor.Get()) far->gameObject().SetActive(isActive);
    if (EnemySensor* near = nearSensor.Get()) near->gameObject().SetActive(isActive);
}

void BaseEnemy::Deactive() {
    if (!gameObject().ActiveSelf()) return;  // already put away: never pooled twice
    BaseUnit::Deactive();
    // A hide left over from this life would otherwise switch off the bar of the next one.
    hideHealthBarRoutine.Stop();
    if (UnitRegistry* units = UnitRegistry::TryInstance()) units->RemoveUnit(gameObject());
    isInvisibleWhenActive = false;
    gameObject().SetActive(false);
    PutAway();
}

void BaseEnemy::PutAway() {
    framework::PoolingController::Instance()->Store(poolKind, gameObject());
}

BaseEnemy* BaseEnemy::FromPool(framework::PoolKind kind, const std::string& path) {
    // Null comes back both when the pool yields no object and when the object has no BaseEnemy, so
    // callers have to check.
    engine::GameObject* object = framework::PoolingController::Instance()->TakeOrBuild(kind, path);
    return object ? object->GetComponent<BaseEnemy>() : nullptr;
}

// ---- states ----------------------------------------------------------------------------------

void BaseEnemy::SwitchState(EnemyState newState) {
    // Entering the current state again does nothing: its entry step is not repeated, and neither
    // the animation nor the patrol point is renewed.
    if (newState == state) return;
    // Assigned before the entry step, so code called from that step already sees the new state.
    state = newState;
    switch (state) {
        case EnemyState::Idle:
            StartIdle();
            break;
        case EnemyState::Patrol:
            StartPatrol();
            break;
        case EnemyState::Attack:
            StartAttack();
            break;
        case EnemyState::Die:
            StartDie();
            break;
        case EnemyState::None:
            break;
    }
}

void BaseEnemy::StartIdle() {
    PlayAnimationIdle();
    StopMoving();
    isRunning = false;
}

void BaseEnemy::StartPatrol() {
    // An even chance of walking on or turning back.
    SetDestinationPatrol(engine::Random::RangeInclusive(0, 1) == 0);
    if (isRunning)
        PlayAnimationMoveFast();
    else
        PlayAnimationMove();
}

void BaseEnemy::StartAttack() {
    // The idle wait starts from zero after combat instead of resuming a half-spent count.
    timeCountPatrol = 0;
    StopMoving();
}

// Counts up to timeChangePatrolPoint and then starts a patrol. An enemy that cannot move stays
// idle here until something gives it a target.
void BaseEnemy::Idle() {
    if (state != EnemyState::Idle || !canMove) return;
    timeCountPatrol += engine::Time::deltaTime();
    if (timeCountPatrol >= timeChangePatrolPoint) {
        timeCountPatrol = 0;
        SwitchState(EnemyState::Patrol);
    }
}

// Picks a point 0.5 to 3 units away at the same height. Facing right at x = 10 with a draw of 2,
// forward gives 12 and backward gives 8.
engine::Vec2 BaseEnemy::GetRandomPatrolPoint(bool isMoveForward) const {
    const engine::Vec2 p = transform().Position();
    const float d = engine::Random::Range(0.5f, 3.0f);
    const float side = FacingSign(IsFacingRight()) * (isMoveForward ? 1.0f : -1.0f);
    return {p.x + d * side, p.y};
}

void BaseEnemy::SetDestinationPatrol(bool isMoveForward) {
    SetDestinationMove(GetRandomPatrolPoint(isMoveForward));
}

void BaseEnemy::Patrol() {
    if (state != EnemyState::Patrol) return;
    CheckAllowMovePatrol();
    // When blocked it does not step this frame; the new point lies behind it, and UpdateDirection
    // turns it round on the next frame. Arrival is judged horizontally, within 0.1.
    if (isNotAllowMoveForward) {
        isRunning = false;
        SetDestinationPatrol(false);
    } else if (std::abs(transform().Position().x - destinationMove.x) <= kArrivalDistance) {
        SwitchState(EnemyState::Idle);
    } else {
        Move();
    }
}

bool BaseEnemy::HasGround() const {
    const engine::GameObject* front = frontCheckPoint.Get();
    const engine::GameObject* ground = groundCheckPoint.Get();
    // An enemy without both check points counts as standing on ground, so a missing point does not
    // pin it in place.
    if (!front || !ground) return true;
    return bool(engine::Physics2D::Linecast(
        front->transform().Position(), ground->transform().Position(), layerMaskCheckObstacle));
}

// Blocked means a wall within 0.15 ahead, no ground in front, or a walk bound reached. The result
// is stored because GetCloseToTarget reads it too. Without a front point nothing is probed, but
// Move still stops at a walk bound.
void BaseEnemy::CheckAllowMovePatrol() {
    const engine::GameObject* front = frontCheckPoint.Get();
    if (!front) {
        isNotAllowMoveForward = false;
        return;
    }
    const engine::Vec2 from = front->transform().Position();
    const bool wall = bool(engine::Physics2D::Linecast(
        from, from + front->transform().Right() * kProbeLength, layerMaskCheckObstacle));
    isNotAllowMoveForward = wall || !HasGround() || IsAtWalkBoundAhead();
}

bool BaseEnemy::IsAtWalkBoundAhead() const {
    if (!walkBounds) return false;
    const float x = transform().Position().x;
    // Only the bound it faces counts. With bounds 0 to 10 and x = 10 it is blocked facing right
    // and free to walk left.
    return IsFacingRight() ? x >= walkBounds->right : x <= walkBounds->left;
}

void BaseEnemy::KeepInsideWalkBounds() {
    if (!walkBounds || isDead) return;
    const engine::Vec2 p = transform().Position();
    // std::clamp needs left to be no greater than right. It returns a value inside the bounds
    // unchanged, so the exact comparison below is a reliable test for "nothing to do".
    const float x = std::clamp(p.x, walkBounds->left, walkBounds->right);
    if (x == p.x) return;
    transform().SetPosition({x, p.y});
    // The body is moved along with the transform and loses its horizontal speed, otherwise physics
    // would carry it out again. Vertical speed stays, so a fall or jump goes on.
    if (engine::Rigidbody2D* r = Rigid()) {
        r->SetPosition({x, p.y});
        r->SetVelocity({0, r->Velocity().y});
    }
}

// Pushes with an impulse per call and caps the horizontal speed. The vertical speed is passed
// through so that walking does not cancel gravity or a jump.
void BaseEnemy::Move() {
    engine::Rigidbody2D* r = Rigid();
    if (!r) return;
    if (IsAtWalkBoundAhead()) {
        r->SetVelocity({0, r->Velocity().y});
        return;
    }
    const bool right = IsFacingRight();
    const float limit = stats.moveSpeed * (isRunning ? kRunFactor : 1.0f);
    // moveForce is authored for facing right, so only its x is mirrored.
    r->AddForce({right ? moveForce.x : -moveForce.x, moveForce.y}, engine::ForceMode2D::Impulse);
    const engine::Vec2 v = r->Velocity();
    if (v.x > limit || v.x < -limit) r->SetVelocity({stats.moveSpeed * FacingSign(right), v.y});
}

void BaseEnemy::UpdateDirection() {
    engine::Skeleton* skeleton = GetSkeleton();
    const float x = transform().Position().x;
    if (skeleton) {
        // A target takes priority over the patrol point. Without one, an enemy that cannot move or
        // already stands at its point keeps its facing.
        if (const BaseUnit* t = target.Get())
            skeleton->SetFlipX(t->transform().Position().x < x);
        else if (canMove && destinationMove.x != x)
            skeleton->SetFlipX(destinationMove.x < x);
    }
    UpdateTransformPoints();
}

void BaseEnemy::UpdateTransformPoints() {
    engine::GameObject* group = groupTransformPoints.Get();
    if (!group) return;
    const engine::Vec2 s = group->transform().LocalScale();
    // The absolute value makes repeated calls harmless: -1.2 becomes 1.2 facing right and -1.2
    // facing left, instead of the sign toggling from call to call.
    group->transform().SetLocalScale({std::abs(s.x) * FacingSign(IsFacingRight()), s.y});
}

// ---- detection and combat --------------------------------------------------------------------

void BaseEnemy::SetTarget(BaseUnit* unit) {
    // The first target is kept; another unit is ignored until the target has been reset.
    if (target || !unit) return;
    target = engine::Ref<BaseUnit>(unit);
    SwitchState(EnemyState::Attack);
}

void BaseEnemy::DelayTargetPlayer() {
    DelayAction(
        [this] {
            if (UnitRegistry* units = UnitRegistry::TryInstance()) SetTarget(units->Player());
            // Set after SetTarget so that the attack step starts walking toward the hero, and the
            // run animation replaces whatever the delay left playing.
            flagGetCloseToTarget = true;
            PlayAnimationMoveFast();
        },
        kSensorRearmSeconds);
}

// The callback runs after the 0.5 s wait even if the sensor has gone by then. The sensor is held
// by reference object, so its loss during the wait is noticed.
void BaseEnemy::RearmSensor(engine::GameObject& sensor, std::function<void()> afterShown) {
    sensor.SetActive(false);
    DelayAction(
        [sensorRef = engine::Ref<engine::GameObject>(sensor), afterShown = std::move(afterShown)] {
            if (engine::GameObject* s = sensorRef.Get()) s->SetActive(true);
            afterShown();
        },
        kSensorRearmSeconds);
}

// The distance is measured to the kept target, which need not be the unit that just entered.
// Beyond the near radius the enemy starts to approach; inside it, the near sensor's callback
// decides. A missing near sensor counts as radius 0.
void BaseEnemy::OnUnitGetInFarSensor(BaseUnit& unit) {
    SetTarget(&unit);
    const BaseUnit* t = target.Get();
    if (!t) return;
    const float nearRadius = nearSensor ? nearSensor->Radius() : 0;
    if (engine::Vec2::Distance(t->transform().Position(), BodyCenterPoint()) > nearRadius) {
        if (canMove) {
            flagGetCloseToTarget = true;
            PlayAnimationMoveFast();
        } else {
            PlayAnimationIdle();
        }
    }
}

// An enemy that cannot move gives up at once. A mobile one drops its target half a second later
// and runs on patrol; a hero still within the circle is then reported again by the rearmed sensor.
void BaseEnemy::OnUnitGetOutFarSensor(BaseUnit& /*unit*/) {
    if (!canMove) {
        CancelCombat();
        return;
    }
    if (EnemySensor* far = farSensor.Get())
        RearmSensor(far->gameObject(), [this] {
            flagGetCloseToTarget = false;
            StartChasingTarget();
        });
}

// Ends the approach, since the unit is now in attack distance. The unit is listed as a victim
// whether or not the enemy can move.
void BaseEnemy::OnUnitGetInNearSensor(BaseUnit& unit) {
    if (canMove) {
        flagGetCloseToTarget = false;
        PlayAnimationIdle();
        StopMoving();
    }
    AddNearbyVictim(unit);
}

// The victim is removed at once, but the approach resumes only after the rearm delay, so a hero
// hovering on the edge does not make the enemy start and stop constantly.
void BaseEnemy::OnUnitGetOutNearSensor(BaseUnit& unit) {
    if (canMove)
        if (EnemySensor* near = nearSensor.Get())
            RearmSensor(near->gameObject(), [this] {
                flagGetCloseToTarget = true;
                // Matches the run animation started below; GetCloseToTarget would otherwise start
                // it a second time.
                flagMove = true;
                PlayAnimationMoveFast();
            });
    RemoveNearbyVictim(unit);
}

void BaseEnemy::AddNearbyVictim(BaseUnit& unit) {
    if (std::none_of(nearbyVictims.begin(), nearbyVictims.end(),
                     [&](const engine::Ref<BaseUnit>& v) { return v == &unit; }))
        nearbyVictims.emplace_back(unit);
}

void BaseEnemy::RemoveNearbyVictim(BaseUnit& unit) {
    // Also sweeps out references whose units no longer exist.
    std::erase_if(nearbyVictims, [&](const engine::Ref<BaseUnit>& v) { return !v || v == &unit; });
}

bool BaseEnemy::IsTargetInCloseRange() const {
    const BaseUnit* t = target.Get();
    return t && std::abs(transform().Position().x - t->transform().Position().x) <= closeUpRange;
}

void BaseEnemy::CancelCombat() {
    target.Reset();
    SwitchState(EnemyState::Idle);
}

void BaseEnemy::StartChasingTarget() {
    target.Reset();
    const engine::Vec2 p = transform().Position();
    destinationMove = {p.x + 5 * FacingSign(IsFacingRight()), p.y};
    // Set before the switch because StartPatrol picks the walk or run animation from it.
    isRunning = true;
    SwitchState(EnemyState::Patrol);
}

// One step of the approach. flagMove remembers whether the run or the idle animation was last
// asked for, so animations change only when walking starts or stops.
void BaseEnemy::GetCloseToTarget() {
    const BaseUnit* t = target.Get();
    if (!canMove || !t || !flagGetCloseToTarget) return;
    bool obstacle = false;
    if (const engine::GameObject* front = frontCheckPoint.Get()) {
        const engine::Vec2 from = front->transform().Position();
        obstacle = bool(engine::Physics2D::Linecast(
            from, from + front->transform().Right() * kProbeLength, layerMaskCheckJump));
    }
    if (!obstacle) {
        // During a jump with the way clear no push is added, and the enemy's own momentum carries
        // it.
        if (flagJumpPassObstacle) return;
        const float dx = std::abs(t->transform().Position().x - transform().Position().x);
        // Within 0.3 horizontally it stands still, which keeps it from jittering around the
        // target: at x = 4.8 with the target at 5 it idles.
        if (dx >= 0.3f && !isNotAllowMoveForward && !IsAtWalkBoundAhead()) {
            if (!flagMove) {
                flagMove = true;
                PlayAnimationMoveFast();
            }
            Move();
        } else if (flagMove) {
            flagMove = false;
            PlayAnimationIdle();
        }
    } else if (canJump) {
        // The flag holds back a second impulse for 0.5 s, and the ground check prevents a jump
        // started in the air. Move below keeps pushing so the jump passes over the obstacle.
        if (!flagJumpPassObstacle && HasGround()) {
            flagJumpPassObstacle = true;
            if (engine::Rigidbody2D* r = Rigid())
                r->AddForce(jumpForce, engine::ForceMode2D::Impulse);
            DelayAction([this] { flagJumpPassObstacle = false; }, kJumpSeconds);
        }
        Move();
    } else if (flagMove) {
        flagMove = false;
        PlayAnimationIdle();
    }
}

// A missing target always ends combat. A dead one does so only with cancelWhenDead; otherwise the
// step is refused while target and state stay as they are.
bool BaseEnemy::CheckTargetForAttack(bool cancelWhenDead) {
    const BaseUnit* t = target.Get();
    if (!t || (cancelWhenDead && t->isDead)) {
        CancelCombat();
        return false;
    }
    return !t->isDead;
}

void BaseEnemy::CheckAllowAttackTarget() {
    const BaseUnit* t = target.Get();
    // Without a target isAllowAttackTarget keeps its previous value.
    if (!t) return;
    isAllowAttackTarget = !engine::Physics2D::Linecast(BodyCenterPoint(), t->BodyCenterPoint(),
                                                       layerMaskCheckObstacle);
}

void BaseEnemy::StandardShootingStep() {
    if (state != EnemyState::Attack || !CheckTargetForAttack(false)) return;
    GetCloseToTarget();
    const float now = engine::Time::time();
    // The line of sight is a cast through everything in between (a crowd makes each one cost
    // its size): it is looked at only when a shot is due.
    if (!isReadyAttack || now - lastTimeAttack <= stats.AttackRate()) return;
    CheckAllowAttackTarget();
    if (isAllowAttackTarget) {
        // Stamped only when the shot goes off, so one blocked by an obstacle is tried again on the
        // next frame. The attack itself is released later by the animation's shoot event.
        lastTimeAttack = now;
        PlayAnimationShoot(kTrackAction);
    }
}

void BaseEnemy::ReadyToAttack() {
    isReadyAttack = true;
}

void BaseEnemy::ReleaseAttack() {
    PlaySound(soundAttack);
}

void BaseEnemy::TrackAimPoint() {
    ActiveAim(bool(target));
}

void BaseEnemy::ActiveAim(bool isActive) {
    if (isActive) {
        // Called per frame while there is a target; restarting the animation each time would keep
        // it from completing, and readiness would never come.
        if (!IsPlaying(kTrackAim, aim)) SetAnimation(kTrackAim, aim, false);
        return;
    }
    EmptyTrack(kTrackAim);
    // A new target requires the whole aim again before the first shot.
    isReadyAttack = false;
    ResetAim();
}

void BaseEnemy::ResetAim() {
    engine::GameObject* point = aimPoint.Get();
    if (!point) return;
    // The parent's rotation is zeroed before the point's position is read, so the bone is placed
    // at the neutral aim and not at the old angle.
    if (engine::Transform* parent = point->transform().Parent()) parent->SetLocalRotation(0);
    if (skeletonAnimation && !aimBone.empty())
        skeletonAnimation->OverrideBoneWorldPosition(aimBone, point->transform().Position());
}

// ---- hits, stun and death --------------------------------------------------------------------

void BaseEnemy::EffectTakeDamage() {
    // A hit during a flash does not start another, so two tweens never fight over the colour.
    if (isBlinkingEffect || !skeletonAnimation) return;
    isBlinkingEffect = true;
    engine::Tweens()
        .Value(*this, 1, 0, kFlashSeconds,
               [this](float v) {
                   // Green and blue run from 1 to 0 and turn the body red. Alpha is read from the
                   // skeleton at each step, so a fade in progress is not disturbed.
                   if (engine::Skeleton* s = GetSkeleton())
                       ColorSetter({s->GetColor().r, v, v, s->GetColor().a});
               })
        ->OnComplete([this] {
            ChangeColorToDefault();
            isBlinkingEffect = false;
        });
}

void BaseEnemy::UpdateHealthBar(bool isAutoHide) {
    engine::GameObject* bar = healthBar.Get();
    if (!bar) return;
    const float percent = HpPercent();
    const engine::Vec2 s = bar->transform().LocalScale();
    bar->transform().SetLocalScale({healthBarSizeX * percent, s.y});
    // Shows the bar while health is left and hides it at zero.
    ActiveHealthBar(percent > 0);
    if (isAutoHide) HideHealthBarLater();
}

void BaseEnemy::HideHealthBarLater() {
    // Stopping the previous timer makes the 2 s count from the latest hit: hits at 0 and 1.5 s
    // hide the bar at 3.5 s.
    hideHealthBarRoutine.Stop();
    hideHealthBarRoutine = DelayAction([this] { ActiveHealthBar(false); }, kHealthBarShowSeconds);
}

void BaseEnemy::GetStun(float duration) {
    // A stun during a stun is ignored and does not prolong it. Bosses and enemies with
    // isEffectMeleeWeapon off are not stunned.
    if (isFinalBoss || isMiniBoss || isStun || !isEffectMeleeWeapon) return;
    isStun = true;
    if (effectStun) effectStun->SetActive(true);
    StopMoving();
    SetAnimation(kTrackBody, idle, false);
    if (engine::Rigidbody2D* r = Rigid()) {
        r->SetAngularDrag(0);
        r->SetVelocity({0, 0});
    }
    // The routine keeps running while the per-frame step is off.
    DelayAction([this] { OnStunEnd(); }, duration);
    // Target and state are left alone, so the enemy resumes what it was doing when OnStunEnd turns
    // the step back on.
    SetEnabled(false);
}

void BaseEnemy::OnStunEnd() {
    isStun = false;
    if (engine::Rigidbody2D* r = Rigid()) r->SetAngularDrag(kStunAngularDrag);
    SetEnabled(true);
    if (effectStun) effectStun->SetActive(false);
}

void BaseEnemy::Die() {
    engine::Tweens().Kill(*this);
    if (engine::Rigidbody2D* r = Rigid()) engine::Tweens().Kill(*r);
    // A flash cut short by the kill would leave the body red.
    isBlinkingEffect = false;
    ChangeColorToDefault();
    BaseUnit::Die();
    StopAllRoutines();
    CancelInvoke();
    // Must come before the switch: StartDie plays the death animation, and clearing the tracks
    // afterwards would remove it along with the completion that calls Deactive.
    if (skeletonAnimation) skeletonAnimation->State().ClearTracks();
    SwitchState(EnemyState::Die);
}

void BaseEnemy::StartDie() {
    target.Reset();
    ResetAim();
    SetColliderLayers(false);
    // With the sensors off, the corpse takes no new target.
    ActiveSensor(false);
    PlayAnimationDie();
    const std::vector<ItemDropData> drops = GetItemDrop();
    if (!drops.empty())
        ItemDropSpawner::With([&](ItemDropSpawner& s) { s.Spawn(drops, BodyCenterPoint(), this); });
    if (isMiniBoss || isFinalBoss) BossDeathSequence();
}

// Walks the list from its end and stops at the first hit. Each rate is divided by the share still
// left, so the overall odds match the listed rates. With rates 20 and 30, the last item has 30%;
// the first then rolls 20 / 70, about 29%, which over the remaining 70% of cases is about 20%
// overall.
std::vector<ItemDropData> BaseEnemy::GetItemDrop() {
    std::vector<ItemDropData> result;
    float remaining = 100;
    for (auto it = itemDropList.rbegin(); it != itemDropList.rend(); ++it) {
        // Once the rates before have used up the whole share, an item with a positive rate is
        // certain and one with rate 0 never drops (instead of dividing by zero).
        const float chance = remaining > 0 ? std::clamp(it->dropRate / remaining, 0.0f, 1.0f)
                                           : (it->dropRate > 0 ? 1.0f : 0.0f);
        const int roll = engine::Random::RangeInclusive(1, 100);
        // The roll is 1 to 100, so a chance of 0 can never hit and a chance of 1 always does.
        if (roll <= static_cast<int>(std::nearbyint(chance * 100))) {
            result.push_back(*it);
            break;
        }
        remaining = std::clamp(remaining - it->dropRate, 0.0f, 100.0f);
    }
    // The coins do not depend on the roll and come on top of an item; the bounty is passed as the
    // amount.
    if (bounty > 0) result.push_back({ItemDropType::Coin, static_cast<float>(bounty), 100});
    return result;
}

void BaseEnemy::BossDeathSequence() {
    const bool campaign = GameData::mode == GameMode::Campaign;
    if (campaign) BattleHud::With([](BattleHud& hud) { hud.ActiveIngameUI(false); });
    if (CombatFeedback* effects = CombatFeedback::Get())
        effects->SpawnParticleEffect(EffectObjectName::ExplosionMultiple, transform().Position());
    if (auto* sounds = framework::SoundManager::Instance()) sounds->PlaySfx("sfx_explosive");
    // The stage ends when the slow motion does; the boss itself is pooled long before, so the
    // scene's unit registry posts the outcome.
    const auto afterSlowMotion = [campaign] {
        if (!UnitRegistry::TryInstance()) return;
        if (campaign)
            framework::PostEvent<framework::EventID::FinishStage>(0.5f);
        else if (GameData::mode == GameMode::Survival)
            framework::PostEvent<framework::EventID::BossSurvivalDie>();
    };
    // Without a camera there is no slow motion to wait for, so the outcome is posted at once.
    if (GameCameraView* camera = GameCameraView::Get())
        camera->ShowSlowMotion(kBossSlowMotionSeconds, afterSlowMotion);
    else
        afterSlowMotion();
    // Posted at the moment of death, without waiting for the slow motion.
    if (isFinalBoss) framework::PostEvent<framework::EventID::FinalBossDie>(id);
}

void BaseEnemy::HandleAnimationEvent(const engine::TrackEntryPtr& /*entry*/,
                                     const engine::Event& e) {
    if (!eventShoot.empty() && e.Name() == eventShoot) ReleaseAttack();
}

void BaseEnemy::HandleAnimationCompleted(const engine::TrackEntryPtr& entry) {
    if (!entry) return;
    const std::string& name = entry->AnimationName();
    // The aim animation does not loop, so this comes once per aim. A dead enemy must not become
    // ready again.
    if (!isDead && !aim.empty() && name == aim) {
        DelayAction([this] { ReadyToAttack(); }, kReadyAfterAimSeconds);
        return;
    }
    if (std::find(dieAnimationNames.begin(), dieAnimationNames.end(), name) !=
        dieAnimationNames.end()) {
        // The name refers to text held by the entry, so it must not be read once the tracks are
        // cleared.
        if (skeletonAnimation) skeletonAnimation->State().ClearTracks();
        Deactive();
    }
}

void BaseEnemy::FallOutOfWorld() {
    if (isDead) return;
    // The loot is emptied before the base call, because a kill made there would reach GetItemDrop
    // through StartDie.
    itemDropList.clear();
    bounty = 0;
    BaseUnit::FallOutOfWorld();
    PostUnitDie(std::nullopt);
    // Does not wait for a death animation. Should its completion arrive later, Deactive's own
    // check turns it away.
    Deactive();
}

bool BaseEnemy::IsInView() const {
    const GameCameraView* view = GameCameraView::Get();
    if (!view) return true;
    const ViewEdges e = view->Edges();
    const engine::Vec2 c = BodyCenterPoint();
    return c.x >= e.left.x && c.x <= e.right.x && c.y >= e.bottom.y && c.y <= e.top.y;
}

bool BaseEnemy::IsOutOfScreen() const {
    const GameCameraView* view = GameCameraView::Get();
    // No camera counts as visible here, just as IsInView then answers true.
    if (!view) return false;
    const ViewEdges e = view->Edges();
    const float x = transform().Position().x;
    return x < e.left.x - kOutOfScreenMargin || x > e.right.x + kOutOfScreenMargin;
}

// ---- animation -------------------------------------------------------------------------------

bool BaseEnemy::IsPlaying(int track, const std::string& animation) const {
    if (!skeletonAnimation) return false;
    const engine::TrackEntryPtr current = skeletonAnimation->State().GetCurrent(track);
    // An empty animation counts as nothing playing, so a faded-out track accepts its animation
    // again.
    return current && !current->IsEmptyAnimation() && current->AnimationName() == animation;
}

engine::TrackEntryPtr BaseEnemy::SetAnimation(int track, const std::string& animation, bool loop) {
    if (!skeletonAnimation || animation.empty()) return nullptr;
    return skeletonAnimation->State().SetAnimation(track, animation, loop);
}

void BaseEnemy::EmptyTrack(int track, float mix) {
    if (!skeletonAnimation) return;
    const engine::TrackEntryPtr current = skeletonAnimation->State().GetCurrent(track);
    // Skips a track that is already empty, since ActiveAim asks for this on each frame without a
    // target.
    if (current && !current->IsEmptyAnimation())
        skeletonAnimation->State().SetEmptyAnimation(track, mix);
}

void BaseEnemy::PlayShootOnTrack(int track) {
    // No mixing, so the shot appears at once.
    if (auto entry = SetAnimation(track, shoot, false)) entry->SetMixDuration(0);
    if (skeletonAnimation)
        skeletonAnimation->State().AddEmptyAnimation(kTrackAction, kShootMixOut, kShootMixDelay);
}

void BaseEnemy::PlayAnimationShoot(int /*trackIndex*/) {
    // While approaching, the shot goes on the action track so the run keeps playing on the body
    // track; standing still it takes the body track. The parameter is ignored.
    PlayShootOnTrack(flagGetCloseToTarget ? kTrackAction : kTrackBody);
}

void BaseEnemy::PlayAnimationMeleeAttack() {
    SetAnimation(kTrackAction, meleeAttack, false);
}

void BaseEnemy::PlayAnimationThrow() {
    SetAnimation(kTrackAction, throwGrenade, false);
}

void BaseEnemy::PlayAnimationDie() {
    if (!dieAnimationNames.empty())
        SetAnimation(kTrackBody, engine::Random::Pick(dieAnimationNames), false);
}

void BaseEnemy::PlayAnimationIdle() {
    if (!IsPlaying(kTrackBody, idle)) SetAnimation(kTrackBody, idle, true);
}

void BaseEnemy::PlayAnimationMove() {
    if (!IsPlaying(kTrackBody, move)) SetAnimation(kTrackBody, move, true);
}

void BaseEnemy::PlayAnimationMoveFast() {
    // Kinds without a run animation use the walk animation instead.
    const std::string& name = moveFast.empty() ? move : moveFast;
    if (!IsPlaying(kTrackBody, name)) SetAnimation(kTrackBody, name, true);
}

// ---- tint ------------------------------------------------------------------------------------

void BaseEnemy::AlphaSetter(float alpha) {
    for (engine::SkeletonAnimation* s :
         gameObject().GetComponentsInChildren<engine::SkeletonAnimation>(true)) {
        const engine::Color c = s->GetSkeleton().GetColor();
        // Only alpha changes, on the skeletons and sprites of the object's hierarchy, so a fade
        // leaves a red flash alone. The colour methods below touch just the enemy's own skeleton.
        s->GetSkeleton().SetColor({c.r, c.g, c.b, alpha});
    }
    for (engine::SpriteRenderer* s :
         gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
        s->color.a = alpha;
}

void BaseEnemy::ColorSetter(engine::Color color) {
    if (engine::Skeleton* s = GetSkeleton()) s->SetColor(color);
}

void BaseEnemy::ChangeColorToDefault() {
    // Alpha is kept so that restoring the colour does not make a fading enemy opaque.
    if (engine::Skeleton* s = GetSkeleton()) s->SetColor({1, 1, 1, s->GetColor().a});
}
