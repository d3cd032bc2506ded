/*
 * Runs a boss fight as a loop of phases in which animation callbacks decide what comes next.
 * Update starts the entrance once and then calls Attack, which turns whichever phase flag is set
 * into an animation. Events inside those animations fire bullets or start the leap, and their
 * completion counts repeats and picks the next phase by a coin toss. The leap is carried by tweens
 * and timers instead, ending in the same toss. The arm and underside parts read the boss's state
 * and damage numbers when they touch the hero, while the feet pass their hits back to it.
 */
#include <spdlog/spdlog.h>

#include "enemies/boss_megatron.h"

#include <algorithm>
#include <cmath>

#include "data/game_data.h"
#include "engine/animation/animation.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/collider_2d.h"
#include "engine/util/random.h"
#include "framework/event_dispatcher.h"
#include "units/unit_registry.h"
#include "units/unit_services.h"

namespace {

bool Coin() {
    return engine::Random::RangeInclusive(0, 1) == 0;
}

// Velocity is cleared in both directions of the switch, so no speed gathered before a tween
// carries over into or out of it.
void SetKinematic(BaseUnit& unit, bool kinematic) {
    if (engine::Rigidbody2D* r = unit.Rigid()) {
        r->SetBodyType(kinematic ? engine::RigidbodyType2D::Kinematic
                                 : engine::RigidbodyType2D::Dynamic);
        r->SetVelocity({0, 0});
    }
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

// ---- the boss --------------------------------------------------------------------------------

void BossMegatron::Start() {
    BaseEnemy::Start();
    // The registration must happen once per object; a second one would run ViewInfoBossDone twice
    // for a single event.
    if (listening_) return;
    listening_ = true;
    framework::RegisterListener<framework::EventID::ShowInfoBossDone>(
        *this, [this] { ViewInfoBossDone(); });
}

// A marker whose root is still this boss is left alone here, since it belongs to the boss's own
// hierarchy.
void BossMegatron::OnDestroy() {
    // The marker was detached into the world; it goes with its boss.
    if (engine::GameObject* marker = effectWarningPoint.Get())
        if (marker->transform().Root().gameObject().GetComponent<BossMegatron>() != this)
            scene().Destroy(*marker);
}

void BossMegatron::LoadStatsAsset() {
    LoadBossStats(numbers_);
}

// Returns the boss to its state before the entrance. Setting flagMovingEntrance makes the next
// Update drop it in again, and clearing presented_ lets the fight be opened again.
void BossMegatron::Renew() {
    BaseBoss::Renew();
    SetShown(head, false);
    SetShown(foot, false);
    isEffectMeleeWeapon = false;
    canMove = true;
    target.Reset();
    flagMovingEntrance = true;
    flagSmash = flagShoot = flagJump = false;
    IsSmashing = false;
    presented_ = false;
    countShoot = totalBulletShoot = countSmash = totalSmash = 0;
    if (weapon) weapon->gameObject().SetActive(false);
    ActiveGroundCollider(false);
    SetShown(effectTrailFire, false);
    // The marker leaves the boss's hierarchy so that it can stay on the ground at the landing spot
    // while the boss is high above it.
    if (engine::GameObject* marker = effectWarningPoint.Get()) {
        marker->transform().SetParent(nullptr);
        marker->SetActive(false);
    }
}

void BossMegatron::Update() {
    if (isDead) return;
    UpdateDirection();
    Entrance();
    if (isReadyAttack) Attack();
}

// The flip is set when the target lies to the left: target x 3 against boss x 5 flips, equal x
// does not. A pending shot or jump keeps the facing it has until Attack clears its flag.
void BossMegatron::UpdateDirection() {
    // Walking up to smash, it keeps turning to the hero, or a hero who jumped over it would send
    // it walking away for good.
    const bool walkingToSmash = flagSmash && isReadyAttack;
    if (target && (!(flagSmash || flagShoot || flagJump) || walkingToSmash))
        if (engine::Skeleton* skeleton = GetSkeleton())
            skeleton->SetFlipX(TargetPosition().x < transform().Position().x);
    UpdateTransformPoints();
}

void BossMegatron::Entrance() {
    if (!flagMovingEntrance) return;
    // Cleared before anything is scheduled, because Update calls this every frame and would
    // otherwise queue a new drop each time.
    flagMovingEntrance = false;
    Later(
        [this] {
            Own(
                engine::Tweens().Move(transform(), basePosition, kDropSeconds),
                [this] {
                    // The tween alone moves the body during the drop; a dynamic body would also be
                    // pulled by gravity. Grounded hands it back to physics.
                    SetKinematic(*this, true);
                    SetAnimation(kTrackAction, landing, false);
                },
                [this] {
                    Grounded();
                    // In the campaign the fight waits for the presentation: the event goes out
                    // about 0.5 + 0.4 + 1 = 1.9 seconds after the entrance began, and
                    // ShowInfoBossDone later leads to ViewInfoBossDone. Survival has no
                    // presentation, so the fight opens on touchdown.
                    if (GameData::mode == GameMode::Campaign)
                        Later(
                            [] {
                                framework::PostEvent<framework::EventID::ShowInfoBossMegatron>();
                            },
                            kPresentationDelay);
                    else if (GameData::mode == GameMode::Survival)
                        ViewInfoBossDone();
                })
                ->SetEase(engine::Ease::Linear);
        },
        kEntranceDelay);
}

// Shared end of the entrance drop and of every leap; both leave the body kinematic, so this must
// run before physics can act on it again.
void BossMegatron::Grounded() {
    SetKinematic(*this, false);
    SetAnimation(kTrackAction, jumpToIdle, false);
    Shake(1.2f, 1);
    PlayBossSound(soundGrounded, kGroundedGainDb);
}

void BossMegatron::ViewInfoBossDone() {
    spdlog::debug("BossMegatron: ViewInfoBossDone (hp {:.2f})", HpPercent());
    // ShowInfoBossDone is a broadcast, so it may come twice, after death, or to a boss that has
    // not begun its entrance. Such calls must neither restart the shooting phase nor post
    // FinalBossStart again.
    if (presented_ || isDead || flagMovingEntrance || !gameObject().ActiveInHierarchy()) return;
    presented_ = true;
    SetShown(head, true);
    SetShown(foot, true);
    ActiveShoot();
    framework::PostEvent<framework::EventID::FinalBossStart>();
    PlaySound(soundAppear);
}

// Opens a cannon phase of one or two series. countShoot counts finished shoot animations, not
// bullets, and is compared with totalBulletShoot in HandleAnimationCompleted.
void BossMegatron::ActiveShoot() {
    spdlog::debug("BossMegatron: ActiveShoot (hp {:.2f})", HpPercent());
    StopMoving();
    PlayAnimationIdle();
    countShoot = 0;
    totalBulletShoot = Coin() ? 1 : 2;
    // Setting one flag and clearing the other two leaves Attack exactly one phase to run.
    ArmPhase([this] {
        flagShoot = true;
        flagSmash = flagJump = false;
    });
}

// Opens a phase of one or two smashes. The flag stays set while the boss walks up to the hero, so
// the approach is part of this phase.
void BossMegatron::ActiveSmash() {
    spdlog::debug("BossMegatron: ActiveSmash (hp {:.2f})", HpPercent());
    StopMoving();
    PlayAnimationIdle();
    countSmash = 0;
    totalSmash = Coin() ? 1 : 2;
    ArmPhase([this] {
        flagSmash = true;
        flagShoot = flagJump = false;
    });
}

// A jump phase has no repeat count: it is one leap, and Landing chooses what follows.
void BossMegatron::ActiveJump() {
    spdlog::debug("BossMegatron: ActiveJump (hp {:.2f})", HpPercent());
    StopMoving();
    PlayAnimationIdle();
    ArmPhase([this] {
        flagJump = true;
        flagShoot = flagSmash = false;
    });
}

// Called on every Update while isReadyAttack holds. Jump and shoot flags are cleared before their
// animation starts, or the animation would restart each frame.
void BossMegatron::Attack() {
    if (flagJump) {
        flagJump = false;
        PlayAnimationJump();
    } else if (flagShoot) {
        flagShoot = false;
        PlayAnimationPrepareShoot();
    } else if (flagSmash) {
        // Only the horizontal gap counts. With the boss at x 10, a hero at 6 is 4 away and it
        // keeps walking; at 6.5 the gap is exactly 3.5 and it strikes.
        if (std::abs(TargetPosition().x - transform().Position().x) > kSmashReach) {
            PlayAnimationMove();
            Move();
        } else {
            flagSmash = false;
            StopMoving();
            PlayAnimationIdle();
            PlayAnimationMeleeAttack();
            PlaySound(soundPreSmash);
        }
    }
}

void BossMegatron::PlayAnimationJump() {
    SetAnimation(kTrackAction, jumpAttack, false);
}

void BossMegatron::PlayAnimationPrepareShoot() {
    SetAnimation(kTrackBody, idleToShoot, false);
}

// IsSmashing is raised before the weapon object is shown, because the weapon ignores contacts
// while it is false and a hero may already be in reach when it appears.
void BossMegatron::PlayAnimationMeleeAttack() {
    SetAnimation(kTrackAction, meleeAttack, false);
    IsSmashing = true;
    // Shown only for the blow, so a hero already standing in reach is met as well.
    if (weapon) weapon->gameObject().SetActive(true);
}

void BossMegatron::HandleAnimationStart(const engine::TrackEntryPtr& entry) {
    if (!entry || isDead || entry->AnimationName() != shoot) return;
    engine::GameObject* point = muzzlePoint.Get();
    // The muzzle effect is created at the first shot and kept, so later series only activate it
    // again.
    if (!muzzle && point && !muzzleTemplate.empty())
        if (engine::GameObject* made = engine::Engine::Current().Instantiate(
                muzzleTemplate, point->transform().Position(), 0, point->transform().Parent()))
            muzzle = engine::Ref<BaseMuzzle>(made->GetComponent<BaseMuzzle>());
    if (BaseMuzzle* m = muzzle.Get()) m->Active();
}

// Ties effects to moments authored in the animation: the bullet leaves and the leap begins on
// their events, not when the animation starts. Changing an event name on the template without its
// string here silently drops that action.
void BossMegatron::HandleAnimationEvent(const engine::TrackEntryPtr& /*entry*/,
                                        const engine::Event& e) {
    if (isDead) return;
    const std::string& name = e.Name();
    if (name == eventFootStep) {
        Shake(0.3f, 0.5f);
        if (engine::ParticleSystem* dust = dustMove.Get()) dust->Play();
        PlaySound(soundMove);
    } else if (name == eventMeleeAttack) {
        Shake(0.3f, 0.5f);
    } else if (name == eventActiveTrail) {
        SetShown(effectTrailFire, true);
    } else if (name == eventShoot) {
        ReleaseBullet();
    } else if (name == eventFly) {
        Leap();
    }
}

// Lifts the boss to 8 above basePosition.y in 2 seconds, so a base height of 1 gives 9. The height
// is taken from the base and not from the current position, which keeps leaps from adding up.
// Landing takes over at the top.
void BossMegatron::Leap() {
    SetKinematic(*this, true);
    Shake(0.5f, 0.5f);
    PlaySound(soundJump);
    Own(engine::Tweens().MoveY(transform(), basePosition.y + kLeapHeight, kLeapSeconds), {},
        [this] { Landing(); });
}

// Advances the phases. Each known animation leads to its follow-up and returns; once the boss is
// dead, or for other animations, the base class handles the entry.
void BossMegatron::HandleAnimationCompleted(const engine::TrackEntryPtr& entry) {
    if (!entry) return;
    const std::string& name = entry->AnimationName();
    if (!isDead) {
        if (name == idleToShoot) {
            PlayAnimationShoot(kTrackAction);
            return;
        }
        if (name == shoot) {
            // With totalBulletShoot 2, the first completion gives 1 < 2 and sets the flag for
            // Attack again; the second gives 2 and tosses for a jump or a smash.
            if (++countShoot < totalBulletShoot)
                flagShoot = true;  // the next series at once
            else if (Coin())
                ActiveJump();
            else
                ActiveSmash();
            return;
        }
        if (name == meleeAttack) {
            IsSmashing = false;
            // Hiding the weapon also prepares the next smash: showing it again runs its OnEnable,
            // which clears hasHit.
            if (weapon) weapon->gameObject().SetActive(false);
            EmptyTrack(kTrackAction);
            PlaySound(soundSmash);
            // A repeated smash goes back through Attack and its distance check, so the boss walks
            // again if the hero has moved away.
            if (++countSmash < totalSmash)
                flagSmash = true;
            else if (Coin())
                ActiveJump();
            else
                ActiveShoot();
            return;
        }
        if (name == jumpAttack) {
            SetAnimation(kTrackAction, jumpToIdle, false);
            return;
        }
        if (name == jumpToIdle) {
            // The action track must be emptied once the landing pose has played out, leaving the
            // other tracks to show.
            EmptyTrack(kTrackAction);
            return;
        }
    }
    BaseEnemy::HandleAnimationCompleted(entry);
}

// Picks a spot within 2 of the hero, then holds it 2 inside each view edge. For a hero at 10 and
// edges 0 and 11, a roll of 12 is pulled back to 9.
float BossMegatron::LandingX(float heroX) const {
    const float x = heroX + engine::Random::Range(-kLandingSpread, kLandingSpread);
    const GameCameraView* view = GameCameraView::Get();
    if (!view) return x;
    const ViewEdges e = view->Edges();
    const float lo = e.left.x + kLandingEdgeMargin, hi = e.right.x - kLandingEdgeMargin;
    // std::clamp requires lo <= hi, which fails for a view narrower than 4. Edges 0 and 3 give lo
    // 2 and hi 1, so the middle, 1.5, is used.
    return lo <= hi ? std::clamp(x, lo, hi) : (e.left.x + e.right.x) / 2;
}

// Second half of a leap, started at its top: move above the landing spot, show the marker, wait,
// drop, then choose a smash or shoot phase. A jump is not among the choices, so leaps do not
// follow each other directly.
void BossMegatron::Landing() {
    spdlog::debug("BossMegatron: Landing (hp {:.2f})", HpPercent());
    ActiveGroundCollider(true);
    SetShown(effectTrailFire, false);
    // Without a target it comes down where it went up rather than hang in the sky.
    const float x = target ? LandingX(TargetPosition().x) : transform().Position().x;
    // Only x changes here; the height reached by Leap is kept for the drop.
    transform().SetPosition({x, transform().Position().y});
    if (engine::GameObject* marker = effectWarningPoint.Get()) {
        marker->transform().SetPosition({x, basePosition.y});
        marker->SetActive(true);
    }
    // The landing x is fixed by value when the marker appears. The hero therefore has about 0.85 +
    // 0.4 = 1.25 seconds to leave the marked spot, and the boss does not follow.
    Later(
        [this, x] {
            Own(
                engine::Tweens().Move(transform(), {x, basePosition.y}, kDropSeconds),
                [this] { SetAnimation(kTrackAction, landing, false); },
                [this] {
                    // The underside hides itself after hitting the hero, but after a miss it is
                    // still active and has to be switched off here.
                    ActiveGroundCollider(false);
                    if (engine::ParticleSystem* dust = dustMove.Get()) dust->Play();
                    SetShown(effectWarningPoint, false);
                    Grounded();
                    if (Coin())
                        ActiveSmash();
                    else
                        ActiveShoot();
                })
                ->SetEase(engine::Ease::Linear);
        },
        kLandingWarnSeconds);
}

void BossMegatron::ActiveGroundCollider(bool isActive) {
    if (colliderCheckGround) colliderCheckGround->gameObject().SetActive(isActive);
}

// Turns the arm first and then fires, because the bullet takes its start from a point that is a
// child of the arm.
void BossMegatron::ReleaseBullet() {
    engine::GameObject* point = aimPoint.Get();
    if (!point) return;
    // The arm cannon swings towards the hero's chest, within a shallow arc.
    if (engine::Transform* arm = point->transform().Parent()) {
        const BaseUnit* t = target.Get();
        if (t) {
            const engine::Vec2 d = t->BodyCenterPoint() - arm->Position();
            // The absolute x folds left and right into one case. An offset of (-4, 2) gives about
            // 27 degrees; (-3, 3) gives 45 and is held at 35.
            float degrees = std::atan2(d.y, std::abs(d.x)) * engine::kRad2Deg;
            degrees = std::clamp(degrees, -kMaxAimDegrees, kMaxAimDegrees);
            arm->SetLocalRotation(degrees);
        }
    }
    if (BaseBullet* bullet = SpawnBullet(framework::PoolKind::BulletMegatron, bulletTemplate)) {
        const float speed = baseStats ? baseStats->BulletSpeed() : 0;
        bullet->Active(GetCurentAttackData(), point->transform(), speed);
    }
    PlaySound(soundShoot);
}

float BossMegatron::SmashDamage() const {
    return numbers_ ? numbers_->SmashDamage() : 0;
}

float BossMegatron::JumpDamage() const {
    return numbers_ ? numbers_->JumpDamage() : 0;
}

// The base class applies the hit first, so the skin is chosen from the health that remains.
void BossMegatron::TakeDamage(AttackData attackData) {
    BaseEnemy::TakeDamage(std::move(attackData));
    ApplyDamageSkin();
}

void BossMegatron::TakeDamage(float damage) {
    BaseEnemy::TakeDamage(damage);
    ApplyDamageSkin();
}

// Below 0.25 the most damaged skin is chosen, and between there and kRageHpPercent the middle one;
// above that the current skin stays. Healing therefore does not restore the whole armour here.
void BossMegatron::ApplyDamageSkin() {
    engine::Skeleton* skeleton = GetSkeleton();
    const float p = HpPercent();
    const std::string* skin = nullptr;
    if (p < 0.25f)
        skin = &skin25;
    else if (p > 0.25f && p < kRageHpPercent)
        skin = &skin50;
    if (!skeleton || !skin || skin->empty()) return;
    const engine::Skin* current = skeleton->GetSkin();
    // Without this check every hit would set the skin again and reset the slots in the middle of
    // an animation.
    if (current && current->Name() == *skin) return;
    skeleton->SetSkin(*skin);
    skeleton->SetSlotsToSetupPose();
}

// Death can come in mid-smash or mid-leap, so the hitting parts, the marker and the fire trail are
// switched off before the base class starts dying.
void BossMegatron::StartDie() {
    IsSmashing = false;
    if (weapon) weapon->gameObject().SetActive(false);
    ActiveGroundCollider(false);
    SetShown(foot, false);
    SetShown(effectWarningPoint, false);
    SetShown(effectTrailFire, false);
    BaseBoss::StartDie();
}

// ---- parts -----------------------------------------------------------------------------------

void BossMegatronWeapon::Awake() {
    // A link authored on the template wins; the search through the parents only fills an empty
    // one.
    if (!boss) boss = engine::Ref<BossMegatron>(gameObject().GetComponentInParent<BossMegatron>());
}

void BossMegatronWeapon::OnTriggerEnter2D(engine::Collider2D& other) {
    BossMegatron* owner = boss.Get();
    if (hasHit || !owner || owner->isDead || !owner->IsSmashing) return;
    BaseUnit* hero = HeroBehind(other);
    if (!hero) return;
    // Set before the damage is dealt, so that further contacts in the same smash, for instance
    // with another collider of the hero, do nothing.
    hasHit = true;
    hero->TakeDamage(AttackData(owner, owner->SmashDamage(), 0, false, WeaponType::NormalGun, -1));
}

void BossMegatronColliderGround::Awake() {
    if (!boss) boss = engine::Ref<BossMegatron>(gameObject().GetComponentInParent<BossMegatron>());
}

void BossMegatronColliderGround::OnTriggerEnter2D(engine::Collider2D& other) {
    BossMegatron* owner = boss.Get();
    BaseUnit* hero = HeroBehind(other);
    // The active check drops a contact that still arrives after this object has hidden itself.
    if (!owner || owner->isDead || !hero || !gameObject().ActiveInHierarchy()) return;
    hero->TakeDamage(AttackData(owner, owner->JumpDamage(), 0, false, WeaponType::NormalGun, -1));
    // A hero killed by the landing is not knocked down as well. Hiding the object afterwards
    // limits each leap to one hit; Landing shows it again.
    if (!hero->isDead) hero->FallBackward(kKnockDownSeconds);
    gameObject().SetActive(false);
}

void BossMegatronFoot::Awake() {
    BaseUnit::Awake();
    if (!boss) boss = engine::Ref<BossMegatron>(gameObject().GetComponentInParent<BossMegatron>());
}

// Registration follows visibility: showing the foot object makes it a target in its own right, and
// hiding it removes the entry.
void BossMegatronFoot::OnEnable() {
    if (UnitRegistry* units = UnitRegistry::TryInstance()) units->AddUnit(gameObject(), *this);
}

void BossMegatronFoot::OnDisable() {
    if (UnitRegistry* units = UnitRegistry::TryInstance()) units->RemoveUnit(gameObject());
}

// A hit of 50 reaches the boss as 40. The foot takes no damage itself, and going through the
// boss's own TakeDamage also updates its skin.
void BossMegatronFoot::TakeDamage(AttackData attackData) {
    if (BossMegatron* owner = boss.Get()) {
        attackData.damage *= BossMegatron::kFootShare;
        owner->TakeDamage(std::move(attackData));
    }
}

void BossMegatronFoot::TakeDamage(float damage) {
    if (BossMegatron* owner = boss.Get()) owner->TakeDamage(damage * BossMegatron::kFootShare);
}
