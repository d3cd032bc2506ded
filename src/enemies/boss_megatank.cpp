/*
 * Runs a boss fight as a chain of phases driven by flags, animation completions and projectile
 * outcomes. Update starts the entry move once and then calls Attack, which acts only while the
 * cannon or plasma flag is set. The cannon shot leaves when its animation completes, and the
 * rocket later posts a hit or miss event that picks the next phase. A charge sets neither flag:
 * its wind-up animation completes into StartCharge, whose tween ends in EndCharge. The rocket
 * integrates its own flight, and the wheel trigger is switched on only for the charge.
 */
#include <spdlog/spdlog.h>

#include "enemies/boss_megatank.h"

#include <algorithm>
#include <cmath>

#include "enemies/boss_events.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/time/time.h"
#include "framework/event_dispatcher.h"
#include "framework/sound_manager.h"
#include "framework/static_value.h"
#include "units/unit_registry.h"
#include "units/unit_services.h"

namespace {

float Degrees(engine::Vec2 v) {
    return std::atan2(v.y, v.x) * engine::kRad2Deg;
}

}  // namespace

// ---- the boss --------------------------------------------------------------------------------

void BossMegatank::Start() {
    BaseEnemy::Start();
    // Guards against a second registration, which would make one rocket outcome start its phase
    // twice.
    if (listening_) return;
    listening_ = true;
    using framework::EventID;
    framework::RegisterListener<EventID::RocketMegatankHitPlayer>(
        *this, [this](const BossProjectileOutcome& o) {
            // The event reaches every listening boss, so each one filters by the rocket's owner.
            if (o.boss.Get() == this) OnCannonHitPlayer();
        });
    framework::RegisterListener<EventID::RocketMegatankMissPlayer>(
        *this, [this](const BossProjectileOutcome& o) {
            if (o.boss.Get() == this) OnCannonMissPlayer();
        });
}

void BossMegatank::LoadStatsAsset() {
    LoadBossStats(numbers_);
}

void BossMegatank::Renew() {
    BaseBoss::Renew();
    isEffectMeleeWeapon = true;
    canMove = true;
    target.Reset();
    // Makes the next Update play the entry again, so a renewed boss rolls in before it fights.
    isMovingToBase = true;
    flagCannon = true;
    flagPlasma = false;
    countGunPlasma = 0;
    countGoreTime = 0;
    if (colWheel) colWheel->gameObject().SetActive(false);
}

void BossMegatank::Update() {
    if (isDead) return;
    MoveToBase();
    if (isReadyAttack) Attack();
}

void BossMegatank::MoveToBase() {
    if (!isMovingToBase) return;
    // Cleared at once because Update calls this each frame and only one entry tween may start.
    isMovingToBase = false;
    PlayAnimationMove();
    Own(
        engine::Tweens().Move(transform(), basePosition, kEntrySeconds),
        [this] { Shake(0.3f, kEntrySeconds); },
        [this] {
            framework::PostEvent<framework::EventID::FinalBossStart>();
            PlayAnimationIdle();
            StopMoving();
            ResetAim();
            ActiveCannon();
        });
}

void BossMegatank::ActiveCannon() {
    spdlog::debug("BossMegatank: ActiveCannon (hp {:.2f})", HpPercent());
    ResetAim();
    // The flags change inside the callback handed to ArmPhase, so the switch to the cannon takes
    // effect when that callback runs, not when ActiveCannon is called.
    ArmPhase([this] {
        flagCannon = true;
        flagPlasma = false;
        countGunPlasma = 0;
    });
}

void BossMegatank::ActivePlasma() {
    spdlog::debug("BossMegatank: ActivePlasma (hp {:.2f})", HpPercent());
    ArmPhase([this] {
        flagCannon = false;
        flagPlasma = true;
        countGunPlasma = 0;
    });
}

void BossMegatank::ActiveGore() {
    spdlog::debug("BossMegatank: ActiveGore (hp {:.2f})", HpPercent());
    ResetAim();
    ArmPhase([this] {
        // With both flags down Attack does nothing, and the charge advances through the completion
        // of the wind-up animation instead.
        flagCannon = flagPlasma = false;
        SetAnimation(kTrackBody, preGore, false);
        SetAnimation(kTrackAction, gore2, true);
        UpdateDirection();
        PlaySound(soundPregore);
    });
}

void BossMegatank::Attack() {
    if (flagCannon) {
        UpdateDirection();
        // Dropped right away so that one cannon phase plays one shot; the rocket itself is spawned
        // in HandleAnimationCompleted.
        flagCannon = false;
        SetAnimation(kTrackAction, cannonShoot, false);
    } else if (flagPlasma) {
        UpdateDirection();
        UpdateAimPlasma();
        // Without loaded numbers the duration counts as 0, so the plasma phase hands straight back
        // to the cannon.
        if (countGunPlasma >= (Numbers() ? Numbers()->PlasmaDuration() : 0)) {
            ActiveCannon();
            return;
        }
        countGunPlasma += engine::Time::deltaTime();
        const float now = engine::Time::time();
        // lastTimeAttack carries over between phases, so the first shot of a new phase comes at
        // once if the interval has already passed since the last one.
        if (now - lastTimeAttack > PlasmaInterval()) {
            lastTimeAttack = now;
            PlayAnimationGunPlasma();
            ShootPlasma();
        }
    }
}

// Keeps the aim object on the target's body centre, or on the boss itself while there is no
// target.
void BossMegatank::UpdateAimPlasma() {
    if (engine::GameObject* aim = aimPlasma.Get()) {
        const BaseUnit* t = target.Get();
        aim->transform().SetPosition(t ? t->BodyCenterPoint() : transform().Position());
    }
}

void BossMegatank::PlayAnimationGunPlasma() {
    // No blend-in, so each shot snaps to the firing pose; the empty animation queued below then
    // fades the track out.
    if (auto entry = SetAnimation(kTrackAction, gunShoot, false)) entry->SetMixDuration(0);
    if (skeletonAnimation)
        skeletonAnimation->State().AddEmptyAnimation(kTrackAction, kShootMixOut, kShootMixDelay);
}

// Rage numbers apply only when the boss asset is loaded; otherwise the common stats decide.
float BossMegatank::GunDamage() const {
    return IsRage() && Numbers() ? Numbers()->RageGunDamage() : stats.damage;
}
float BossMegatank::RocketDamage() const {
    if (!Numbers()) return 0;
    return IsRage() ? Numbers()->RageRocketDamage() : Numbers()->RocketDamage();
}
float BossMegatank::GoreDamage() const {
    if (!Numbers()) return 0;
    return IsRage() ? Numbers()->RageGoreDamage() : Numbers()->GoreDamage();
}
float BossMegatank::PlasmaInterval() const {
    // The rage value is a rate and is inverted into seconds, so 4 gives a shot every 0.25 s. The
    // test for more than 0 avoids dividing by zero and falls back to the common stats.
    if (IsRage() && Numbers() && Numbers()->RageAttackTimeSecond() > 0)
        return 1 / Numbers()->RageAttackTimeSecond();
    return stats.AttackRate();
}
float BossMegatank::PlasmaSpeed() const {
    if (IsRage() && Numbers()) return Numbers()->RageBulletSpeed();
    return baseStats ? baseStats->BulletSpeed() : 0;
}

void BossMegatank::ActivateFlash(engine::Ref<BaseMuzzle>& flash, const std::string& templatePath,
                                 engine::GameObject* point) {
    // The flash is created on first use and kept in the caller's reference, so later shots only
    // reactivate it. A missing point or an empty path leaves it unset and the shot goes without a
    // flash.
    if (!flash && point && !templatePath.empty())
        if (engine::GameObject* made = engine::Engine::Current().Instantiate(
                templatePath, point->transform().Position(), 0, point->transform().Parent()))
            flash = engine::Ref<BaseMuzzle>(made->GetComponent<BaseMuzzle>());
    if (BaseMuzzle* m = flash.Get()) m->Active();
}

void BossMegatank::ShootPlasma() {
    engine::GameObject* point = firePointPlasma.Get();
    if (!point) return;
    if (BaseBullet* bullet = SpawnBullet(framework::PoolKind::BulletPlasma, bulletPlasmaTemplate)) {
        // The radius of 0 marks the difference from the cannon's hit, which carries the rocket's
        // radius.
        const AttackData hit(this, GunDamage(), 0, false, WeaponType::NormalGun, -1);
        bullet->Active(hit, point->transform(), PlasmaSpeed());
    }
    ActivateFlash(muzzlePlasma, muzzlePlasmaTemplate, muzzlePointPlasma.Get());
    PlaySound(soundPlasma);
}

void BossMegatank::UpdateDirection() {
    if (engine::Skeleton* skeleton = GetSkeleton()) {
        const float x = transform().Position().x;
        if (isMovingToBase)
            skeleton->SetFlipX(basePosition.x < x);
        else if (const BaseUnit* t = target.Get())
            skeleton->SetFlipX(t->transform().Position().x < x);
    }
    // Has to follow the flip: the fire point's position is read below to measure the aim angle,
    // and it would otherwise belong to the old facing.
    UpdateTransformPoints();
    const BaseUnit* t = target.Get();
    engine::GameObject* point = firePointPlasma.Get();
    if (!t || !point) return;
    // Flipping mirrors the rig, so the barrel offset changes sign. With Angle 50, a target level
    // to the right gives 0 - 50 = -50 degrees, and one level to the left gives 180 + 50 = 230.
    const float offset = IsFacingRight() ? -Angle : Angle;
    AimRightAxis(point->transform(),
                 Degrees(t->BodyCenterPoint() - point->transform().Position()) + offset);
}

void BossMegatank::HandleAnimationCompleted(const engine::TrackEntryPtr& entry) {
    if (!entry) return;
    const std::string& name = entry->AnimationName();
    // The rocket leaves at the end of the shooting animation and takes the target's position at
    // that moment. A dead boss skips both special cases and goes to the base handling.
    if (!isDead && name == cannonShoot) {
        if (const engine::GameObject* start = firePointCannon.Get())
            if (const BaseUnit* t = target.Get()) ShootCannon(start->transform(), t->transform());
        EmptyTrack(kTrackAction);
        return;
    }
    if (!isDead && name == preGore) {
        StartCharge();
        return;
    }
    BaseEnemy::HandleAnimationCompleted(entry);
}

void BossMegatank::ShootCannon(const engine::Transform& startPoint,
                               const engine::Transform& endPoint) {
    // The cast yields null both when nothing was spawned and when the template holds another
    // bullet type; the dust and the sound still play.
    auto* rocket = dynamic_cast<RocketBossMegatank*>(
        SpawnBullet(framework::PoolKind::RocketMegatank, rocketTemplate));
    if (rocket) {
        const float radius = Numbers() ? Numbers()->RocketRadius() : 0;
        const AttackData hit(this, RocketDamage(), radius, false, WeaponType::NormalGun, -1);
        // The authored direction is for facing right, so only x is mirrored: {1, 1} becomes {-1,
        // 1}.
        const engine::Vec2 direction{
            IsFacingRight() ? cannonFireDirection.x : -cannonFireDirection.x,
            cannonFireDirection.y};
        rocket->Active(hit, startPoint, endPoint, direction);
    }
    ActivateFlash(dustMuzzle, dustMuzzleTemplate, muzzlePointCannon.Get());
    PlaySound(soundCannon);
}

void BossMegatank::OnCannonHitPlayer() {
    spdlog::debug("BossMegatank: OnCannonHitPlayer (hp {:.2f})", HpPercent());
    // A rocket can land after its boss has died, and must not start a new phase then.
    if (!isDead) ActivePlasma();
}

void BossMegatank::OnCannonMissPlayer() {
    spdlog::debug("BossMegatank: OnCannonMissPlayer (hp {:.2f})", HpPercent());
    if (isDead) return;
    const BaseUnit* hero = UnitRegistry::TryPlayer();
    // Only the horizontal gap counts. A hero 1.5 units away leads to plasma and one 5 units away
    // to a charge; with no hero the gap is 0, which also means plasma.
    const float dx = hero ? std::abs(transform().Position().x - hero->transform().Position().x) : 0;
    if (dx <= kNearMiss)
        ActivePlasma();
    else
        ActiveGore();
}

void BossMegatank::StartCharge() {
    PlaySound(soundGore);
    EmptyTrack(kTrackAction);
    SetAnimation(kTrackAction, gore1, true);
    SetAnimation(2, gore2, true);
    if (colWheel) colWheel->gameObject().SetActive(true);
    const BaseUnit* hero = UnitRegistry::TryPlayer();
    const engine::Vec2 p = transform().Position();
    // The hero's x is taken once here, so the charge does not follow him if he moves away. Without
    // a hero the boss charges on the spot, and the tween still leads to EndCharge.
    destinationGore = {hero ? hero->transform().Position().x : p.x, p.y};
    Shake(0.15f, 1);
    Own(engine::Tweens().MoveX(transform(), destinationGore.x, kChargeSeconds), {},
        [this] { EndCharge(); });
}

void BossMegatank::EndCharge() {
    StopMoving();
    UpdateDirection();
    // Puts the boss exactly on the destination's x while keeping its current height.
    transform().SetPosition({destinationGore.x, transform().Position().y});
    EmptyTrack(kTrackAction);
    EmptyTrack(2);
    // Needed when the charge missed; after a hit the wheel has already hidden itself.
    if (colWheel) colWheel->gameObject().SetActive(false);
    SetAnimation(kTrackBody, goreToIdle.empty() ? idle : goreToIdle, false);
    if (skeletonAnimation && !goreToIdle.empty())
        skeletonAnimation->State().AddAnimation(kTrackBody, idle, true, 0);
    // Health is read again after each charge. Below the rage threshold the counter goes 0 to 1 and
    // 1 to 2, each time starting another charge; the third ends with 2 > 1, resets it and moves on
    // to plasma.
    if (HpPercent() >= kRageHpPercent || countGoreTime > 1) {
        countGoreTime = 0;
        ActivePlasma();
    } else {
        ++countGoreTime;
        ActiveGore();
    }
}

// ---- the rocket ------------------------------------------------------------------------------

float RocketBossMegatank::LaunchSpeed(engine::Vec2 from, engine::Vec2 to, engine::Vec2 direction,
                                      float g) {
    // For d = 4, h = 0, 45 degrees and g = 10, rise is 4 and v² = 160 / (2 · 0.5 · 4) = 40, a
    // speed of about 6.3. A target 2 units higher halves rise and needs about 8.9.
    const float d = std::abs(to.x - from.x);
    const float h = to.y - from.y;
    const engine::Vec2 u = direction.Normalized();
    const float cosT = std::abs(u.x), sinT = u.y;
    // y(d) = d tanθ − g d² / (2 v² cos²θ) = h  ⇒  v² = g d² / (2 cos²θ (d tanθ − h)).
    const float rise = d * sinT / std::max(cosT, 1e-3f) - h;
    // A target on or above the launch line, a vertical direction or no gravity has no solution,
    // and the root below would divide by zero or go negative. A fixed speed is used instead, about
    // 7.7 for g = 10.
    if (g <= 0 || cosT < 1e-3f || rise <= 1e-3f) return std::sqrt(std::max(g, 1.0f) * 6);
    return std::sqrt(g * d * d / (2 * cosT * cosT * rise));
}

void RocketBossMegatank::Active(const AttackData& hit, const engine::Transform& startPoint,
                                const engine::Transform& endPoint, engine::Vec2 throwDirection) {
    attackData = hit;
    // Move integrates velocity itself, so the base speed stays at 0.
    moveSpeed = 0;
    isHitPlayer = false;
    // Arms the single outcome of this flight. The flag starts out true, so a rocket put away
    // before its first launch posts nothing.
    outcomePosted_ = false;
    timerLifeTime = 0;
    destinationRocket = endPoint.Position();
    SetTagAndLayer();
    const engine::Vec2 from = startPoint.Position();
    // Move must use this same gravity, or the arc would no longer end at the destination solved
    // for here.
    const float g = std::abs(engine::PhysicsWorld::Of(scene()).Gravity().y);
    velocity =
        throwDirection.Normalized() * LaunchSpeed(from, destinationRocket, throwDirection, g);
    PlaceAt(from, velocity);
    gameObject().SetActive(true);
}

void RocketBossMegatank::Move() {
    const float dt = engine::Time::deltaTime();
    const float g = std::abs(engine::PhysicsWorld::Of(scene()).Gravity().y);
    velocity.y -= g * dt;
    PlaceAt(transform().Position() + velocity * dt, velocity);
}

void RocketBossMegatank::OnTriggerEnter2D(engine::Collider2D& other) {
    // Several colliders can be touched at once; after the first contact has posted its outcome the
    // rest are ignored.
    if (!gameObject().ActiveInHierarchy() || outcomePosted_) return;
    if (BaseUnit* hero = HeroBehind(other)) {
        hero->TakeDamage(attackData);
        // Must be set before Explode, because Deactive reads it to choose between the hit and the
        // miss event.
        isHitPlayer = true;
    }
    Explode();
}

void RocketBossMegatank::Explode() {
    SpawnHitEffect();
    if (GameCameraView* camera = GameCameraView::Get()) camera->AddShake(0.15f, 0.35f);
    if (auto* sounds = framework::SoundManager::Instance()) sounds->PlaySfx(soundExplode);
    Deactive();
}

void RocketBossMegatank::Deactive() {
    // A rocket put away without a contact (out of the view, stage clean-up) is a miss.
    if (!outcomePosted_) {
        // Set before posting, so a Deactive reached again from a listener cannot report the same
        // flight twice.
        outcomePosted_ = true;
        const BossProjectileOutcome outcome{attackData.attacker};
        if (isHitPlayer)
            framework::PostEvent<framework::EventID::RocketMegatankHitPlayer>(outcome);
        else
            framework::PostEvent<framework::EventID::RocketMegatankMissPlayer>(outcome);
    }
    BaseBullet::Deactive();
}

// ---- the wheels ------------------------------------------------------------------------------

void BossMegatankColliderWheel::Awake() {
    // Looks up the parent boss only if none was assigned beforehand.
    if (!boss) boss = engine::Ref<BossMegatank>(gameObject().GetComponentInParent<BossMegatank>());
}

void BossMegatankColliderWheel::OnTriggerEnter2D(engine::Collider2D& other) {
    BossMegatank* owner = boss.Get();
    BaseUnit* hero = HeroBehind(other);
    // Checked before any effect, so contacts with anything but a hero leave the wheel armed for
    // the rest of the charge.
    if (!owner || owner->isDead || !gameObject().ActiveInHierarchy() || !hero) return;
    hero->TakeDamage(AttackData(owner, owner->GoreDamage(), 0, false, WeaponType::NormalGun, -1));
    // The knock-down is only for a hero who survived the damage just dealt.
    if (!hero->isDead) hero->FallBackward(kKnockDownSeconds);
    if (auto* sounds = framework::SoundManager::Instance()) sounds->PlaySfx(soundHit);
    if (GameCameraView* camera = GameCameraView::Get()) camera->AddShake(0.3f, 0.5f);
    // Stays hidden until StartCharge shows it again.
    gameObject().SetActive(false);
}
