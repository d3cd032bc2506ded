/*
 * Drives the submarine fight as a chain of phases in which the end of one starts the next. Renew
 * resets the boss, the following Update sends it to its base, and its arrival arms the rockets.
 * Arming sets one flag; Attack, called from Update while isReadyAttack holds, uses up that flag
 * and starts a clip or a coroutine. Animation events raised during the shooting clips make the
 * actual shots. CheckEnableGore sits between phases and either rams or goes on with nextAction,
 * while a marine wave holds the chain until it has thinned out.
 */
#include "enemies/boss_submarine.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "enemies/enemy_marine.h"
#include "enemies/enemy_templates.h"
#include "enemies/submarine_projectiles.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/time/time.h"
#include "engine/util/random.h"
#include "framework/event_dispatcher.h"
#include "units/attack_data.h"
#include "units/unit_registry.h"
#include "units/unit_services.h"

// ---- the boss --------------------------------------------------------------------------------

void BossSubmarine::Awake() {
    BaseEnemy::Awake();
    using framework::EventID;
    // Registered here and not in Renew, so that resetting the boss does not add a second listener
    // and handle one death or splash twice.
    framework::RegisterListener<EventID::UnitDie>(
        *this, [this](const UnitDieData& data) { OnUnitDie(data); });
    framework::RegisterListener<EventID::BoatTriggerWater>(
        *this, [this](const engine::Vec2& at) { OnRubberBoatTriggerWater(at); });
}

void BossSubmarine::LoadStatsAsset() {
    LoadBossStats(numbers_);
}

void BossSubmarine::Renew() {
    BaseBoss::Renew();
    isEffectMeleeWeapon = false;
    target.Reset();
    isMovingToBase = true;
    flagRocket = flagTorpedo = flagMarine = false;
    isSpawningMarines = waitingForMarines_ = false;
    // None falls into the default branch of ActiveNextAction, which means rockets.
    nextAction = BossMarineAction::None;
    activeMarines.clear();
    if (engine::Collider2D* body = bodyCollider.Get()) body->gameObject().SetActive(false);
    if (colliderGore) colliderGore->gameObject().SetActive(false);
    // Both delays are copied once per Renew. With no stats loaded they are 0, and the counts below
    // are 0 too, so a series ends without a shot.
    delayRocket = Numbers() ? Numbers()->TimeDelayRocket() : 0;
    delaySpawnMarine = Numbers() ? Numbers()->TimeDelaySpawnMarine() : 0;
    // Its bow points left, at the hero coming down the river; it never turns.
    if (engine::Skeleton* skeleton = GetSkeleton()) skeleton->SetFlipX(true);
    UpdateTransformPoints();
    // The angles are in degrees: 100 points almost straight up, leaning 10 degrees to the left,
    // and 180 points level to the left, the way the bow faces.
    if (engine::GameObject* point = rocketFirePoint.Get()) AimRightAxis(point->transform(), 100);
    if (engine::GameObject* point = torpedoFirePoint.Get()) AimRightAxis(point->transform(), 180);
}

void BossSubmarine::Update() {
    if (isDead) return;
    MoveToBase();
    // A marine that left the fight without dying (put away by the stage) counts as gone.
    if (waitingForMarines_ && !isSpawningMarines) ResumeAfterWaveIfThin();
    if (isReadyAttack) Attack();
}

void BossSubmarine::MoveToBase() {
    if (!isMovingToBase) return;
    // Cleared before the tween is made, so the following frames do not start a second one.
    isMovingToBase = false;
    PlayAnimationIdle();
    auto tween = engine::Tweens().Move(transform(), basePosition, kEntrySeconds);
    tween->SetEase(engine::Ease::Linear);
    Own(
        tween, [this] { Shake(0.3f, kEntryShakeSeconds); },
        [this] {
            framework::PostEvent<framework::EventID::FinalBossStart>();
            // Renew switched the hull collider off, so the hull cannot be hit during the entry; it
            // comes back on arrival.
            if (engine::Collider2D* body = bodyCollider.Get()) body->gameObject().SetActive(true);
            ActiveRocket();
            // Measured once the boss is at its base, since its height during the entry would be
            // wrong. The first wave comes after a rocket series, so the value is ready by then.
            underWaterPosY = transform().Position().y - kMarineStartBelow;
        });
}

void BossSubmarine::ActiveRocket() {
    spdlog::debug("BossSubmarine: ActiveRocket (hp {:.2f})", HpPercent());
    PlayAnimationIdle();
    ArmPhase(
        [this] {
            flagRocket = true;
            flagTorpedo = flagMarine = false;
        },
        kArmSeconds);
}

void BossSubmarine::ActiveTorpedo() {
    spdlog::debug("BossSubmarine: ActiveTorpedo (hp {:.2f})", HpPercent());
    PlayAnimationIdle();
    ArmPhase(
        [this] {
            flagTorpedo = true;
            flagRocket = flagMarine = false;
        },
        kArmSeconds);
}

void BossSubmarine::ActiveMarine() {
    spdlog::debug("BossSubmarine: ActiveMarine (hp {:.2f})", HpPercent());
    PlayAnimationIdle();
    // Both flags are set before the half second of arming. If waitingForMarines_ stood alone,
    // Update would see an empty list, take the wave for beaten and go back to rockets before a
    // marine had come out.
    isSpawningMarines = true;
    waitingForMarines_ = true;
    ArmPhase(
        [this] {
            flagMarine = true;
            flagRocket = flagTorpedo = false;
        },
        kArmSeconds);
}

void BossSubmarine::ActiveNextAction() {
    switch (nextAction) {
        case BossMarineAction::Torpedo:
            return ActiveTorpedo();
        case BossMarineAction::SpawnMarine:
            return ActiveMarine();
        default:
            // Rockets, and rockets too when nothing is set yet: the boss never stands idle.
            return ActiveRocket();
    }
}

void BossSubmarine::CheckEnableGore() {
    // Positive when the hero is to the left, in front of the bow. With the boss at x 20, a hero at
    // 16 gives 4 and is rammed; one at 15 gives 5 and one at 21 gives -1, and both let nextAction
    // run.
    const float d = transform().Position().x - TargetPosition().x;
    if (target && d > 0 && d < kGoreReach)
        ActiveGore();
    else
        ActiveNextAction();
}

void BossSubmarine::ActiveGore() {
    spdlog::debug("BossSubmarine: ActiveGore (hp {:.2f})", HpPercent());
    // Keeps Update from calling Attack while the hull is moving; the next phase has to arm again.
    isReadyAttack = false;
    PlayAnimationIdle();
    Later(
        [this] {
            flagRocket = flagTorpedo = flagMarine = false;
            if (colliderGore) colliderGore->gameObject().SetActive(true);
            PlayAnimationIdle();
            auto out = engine::Tweens().MoveX(transform(), transform().Position().x - kGoreDistance,
                                              kGoreOutSeconds);
            out->SetEase(engine::Ease::Linear);
            Own(out, {}, [this] {
                // Returns to basePosition.x and not by a relative distance, so repeated rams
                // cannot shift the boss. The check then runs again with nextAction untouched: a
                // hero still in reach is rammed once more, and the pending phase waits.
                auto back = engine::Tweens().MoveX(transform(), basePosition.x, kGoreBackSeconds);
                back->SetEase(engine::Ease::Linear);
                Own(back, {}, [this] { CheckEnableGore(); });
            });
        },
        kGoreDelaySeconds);
}

// Update may call this on many frames in a row, so the flag is dropped before the phase starts and
// later calls find nothing to do. Rockets and marines first play a lead-in clip and go on in
// HandleAnimationCompleted; torpedoes have none, so their coroutine starts at once.
void BossSubmarine::Attack() {
    if (flagRocket) {
        flagRocket = false;
        SetAnimation(kTrackBody, idleToRocket, false);
    } else if (flagTorpedo) {
        flagTorpedo = false;
        StartRoutine(ReleaseTorpedo());
    } else if (flagMarine) {
        flagMarine = false;
        SetAnimation(kTrackBody, spawn, false);
        PlaySound(soundOpenDoor);
    }
}

void BossSubmarine::HandleAnimationCompleted(const engine::TrackEntryPtr& entry) {
    if (!entry) return;
    const std::string& name = entry->AnimationName();
    // The phase goes on by clip name, so idleToRocket and spawn must match the rig's names or the
    // chain stops here. Once the boss is dead, both names go to the base class like the rest.
    if (!isDead && name == idleToRocket) {
        StartRoutine(ReleaseRocket());
        return;
    }
    if (!isDead && name == spawn) {
        StartRoutine(SpawnMarine());
        return;
    }
    BaseEnemy::HandleAnimationCompleted(entry);
}

void BossSubmarine::HandleAnimationEvent(const engine::TrackEntryPtr& /*entry*/,
                                         const engine::Event& e) {
    if (isDead) return;
    if (e.Name() == eventShootRocket)
        ShootRocket();
    else if (e.Name() == eventShootTorpedo)
        ShootTorpedo();
}

engine::Routine BossSubmarine::ReleaseRocket() {
    // The count is fixed when the series starts, while ShootRocket reads damage and speed shot by
    // shot. A boss that enters rage halfway fires the rest of the normal count with rage strength,
    // then goes on to torpedoes.
    const int n = RocketCount();
    for (int i = 0; i < n; ++i) {
        // Sampled as the clip starts and kept in a field, because the rocket itself is made later,
        // by the clip's event.
        destinationRocket = TargetPosition();
        SetAnimation(kTrackBody, shootRocket, false);
        co_await engine::Wait(delayRocket);
    }
    PlayAnimationIdle();
    if (IsRage()) {
        ActiveTorpedo();
    } else {
        nextAction = BossMarineAction::SpawnMarine;
        CheckEnableGore();
    }
}

// Reached in rage, after the rockets. It shares delayRocket as its pause and goes straight on to
// the marines, so there is no ram check between rockets, torpedoes and wave.
engine::Routine BossSubmarine::ReleaseTorpedo() {
    const int n = Numbers() ? Numbers()->NumberOfBullet() : 0;
    for (int i = 0; i < n; ++i) {
        SetAnimation(kTrackBody, shootTorpedo, false);
        co_await engine::Wait(delayRocket);
    }
    PlayAnimationIdle();
    if (IsRage()) {
        ActiveMarine();
    } else {
        nextAction = BossMarineAction::SpawnMarine;
        CheckEnableGore();
    }
}

engine::Routine BossSubmarine::SpawnMarine() {
    isSpawningMarines = true;
    waitingForMarines_ = true;
    const int n = MarineCount();
    for (int i = 0; i < n; ++i) {
        // An empty list would ask for a random index between 0 and -1.
        if (!soundMarineAppear.empty())
            PlaySound(soundMarineAppear[engine::Random::RangeInclusive(
                0, static_cast<int>(soundMarineAppear.size()) - 1)]);
        // Marines already gone may come back from the pool as this one: forget them first.
        ForgetGoneMarines();
        auto* marine = dynamic_cast<EnemyMarine*>(GetEnemyFromPool(marineTemplate));
        const engine::GameObject* point = marineSpawnPoint.Get();
        // A failed fetch or a missing spawn point costs that marine but not its delay; the wave
        // just comes out smaller.
        if (marine && point) {
            marine->isInvisibleWhenActive = true;
            marine->Active(MarineLevel(), point->transform().Position(), underWaterPosY);
            if (UnitRegistry* units = UnitRegistry::TryInstance()) {
                marine->SetTarget(units->Player());
                units->AddUnit(marine->gameObject(), *marine);
            }
            activeMarines.emplace_back(*marine);
        }
        co_await engine::Wait(delaySpawnMarine);
    }
    // Must be cleared before the call below, which returns early while it is set. That call also
    // catches marines killed during spawning, and a wave of one lets the boss go on immediately.
    isSpawningMarines = false;
    PlayAnimationIdle();
    ResumeAfterWaveIfThin();
}

void BossSubmarine::ForgetGoneMarines() {
    std::erase_if(activeMarines, [](const engine::Ref<EnemyMarine>& m) {
        return !m || m->isDead || !m->gameObject().ActiveInHierarchy();
    });
}

void BossSubmarine::ResumeAfterWaveIfThin() {
    ForgetGoneMarines();
    // With three marines out, the first death leaves two and the boss waits; the second leaves one
    // and it goes on. Clearing waitingForMarines_ next keeps a later death or Update from starting
    // the rockets a second time.
    if (isDead || !waitingForMarines_ || isSpawningMarines || activeMarines.size() > 1) return;
    waitingForMarines_ = false;
    nextAction = BossMarineAction::Rocket;
    CheckEnableGore();
}

void BossSubmarine::OnUnitDie(const UnitDieData& data) {
    const BaseUnit* unit = data.unit.Get();
    if (!unit || isDead) return;
    const auto it =
        std::find_if(activeMarines.begin(), activeMarines.end(),
                     [unit](const engine::Ref<EnemyMarine>& m) { return m.Get() == unit; });
    if (it == activeMarines.end()) return;  // not one of this boss's marines
    // Removed by hand, so the count is right even if the marine is not yet marked dead when the
    // event arrives.
    activeMarines.erase(it);
    ResumeAfterWaveIfThin();
}

void BossSubmarine::OnRubberBoatTriggerWater(engine::Vec2 position) {
    // Copied first: a marine killed by the splash leaves the list while it is walked.
    const std::vector<engine::Ref<EnemyMarine>> marines = activeMarines;
    for (const engine::Ref<EnemyMarine>& ref : marines) {
        EnemyMarine* marine = ref.Get();
        if (!marine || marine->isDead) continue;
        const engine::Vec2 at = marine->transform().Position();
        // The height test has one side: for a boat at (10, 0), a marine at (11, -1) is hit, one at
        // (11, -1.5) is too deep, and one above the boat passes. The damage is a whole number from
        // 100 to 149.
        if (std::abs(at.x - position.x) <= kSplashReachX && position.y - at.y <= kSplashReachY)
            marine->TakeDamage(static_cast<float>(
                engine::Random::RangeInclusive(kSplashDamageMin, kSplashDamageMax - 1)));
    }
}

void BossSubmarine::ShootRocket() {
    engine::GameObject* point = rocketFirePoint.Get();
    if (!point) return;
    if (auto* rocket = dynamic_cast<RocketBossSubmarine*>(
            SpawnBullet(framework::PoolKind::RocketSubmarine, rocketTemplate))) {
        const AttackData hit(this, RocketDamage(), 0, false, WeaponType::NormalGun, -1);
        rocket->Active(hit, point->transform(), destinationRocket, RocketSpeed());
    }
    // Flash and sound follow even when no rocket could be made.
    ActiveDustMuzzle(*point);
    PlaySound(soundShootRocket);
}

void BossSubmarine::ShootTorpedo() {
    engine::GameObject* point = torpedoFirePoint.Get();
    if (!point) return;
    if (BaseBullet* torpedo = SpawnBullet(framework::PoolKind::Torpedo, torpedoTemplate)) {
        // Torpedoes use the boss's general damage and bullet speed, not a rage variant. They get
        // no target and leave along the fire point's axis.
        const AttackData hit(this, stats.damage, 0, false, WeaponType::NormalGun, -1);
        torpedo->Active(hit, point->transform(), baseStats ? baseStats->BulletSpeed() : 0);
    }
    ActiveDustMuzzle(*point);
    PlaySound(soundShootTorpedo);
}

void BossSubmarine::ActiveDustMuzzle(engine::GameObject& point) {
    // Made once, where the first shot left: the flash stays on that fire point.
    if (!dustMuzzle && !dustMuzzleTemplate.empty())
        if (engine::GameObject* made = engine::Engine::Current().Instantiate(
                dustMuzzleTemplate, point.transform().Position(), point.transform().Rotation(),
                &point.transform()))
            dustMuzzle = engine::Ref<BaseMuzzle>(made->GetComponent<BaseMuzzle>());
    if (BaseMuzzle* flash = dustMuzzle.Get()) flash->Active();
}

void BossSubmarine::StartDie() {
    BaseBoss::StartDie();
    if (colliderGore) colliderGore->gameObject().SetActive(false);
    framework::PostEvent<framework::EventID::BossSubmarineDie>();
    // This empties the boss's list and does nothing to the marines themselves.
    activeMarines.clear();
    waitingForMarines_ = false;
}

int BossSubmarine::RocketCount() const {
    if (!Numbers()) return 0;
    return IsRage() ? Numbers()->RageNumberOfRocket() : Numbers()->NumberOfRocket();
}
float BossSubmarine::RocketDamage() const {
    if (!Numbers()) return 0;
    return IsRage() ? Numbers()->RageRocketDamage() : Numbers()->RocketDamage();
}
float BossSubmarine::RocketSpeed() const {
    if (!Numbers()) return 0;
    return IsRage() ? Numbers()->RageRocketSpeed() : Numbers()->RocketSpeed();
}
int BossSubmarine::MarineCount() const {
    if (!Numbers()) return 0;
    return IsRage() ? Numbers()->RageNumberOfMarine() : Numbers()->NumberOfMarine();
}
int BossSubmarine::MarineLevel() const {
    // Without stats the level falls back to 1, unlike the counts and strengths, which fall back to
    // 0.
    if (!Numbers()) return 1;
    return HpPercent() > kRageHpPercent ? Numbers()->MarineLevel() : Numbers()->RageMarineLevel();
}
float BossSubmarine::GoreDamage() const {
    if (!Numbers()) return 0;
    return IsRage() ? Numbers()->RageGoreDamage() : Numbers()->GoreDamage();
}

// ---- the ram ---------------------------------------------------------------------------------

void BossSubmarineColliderGore::Awake() {
    // The template normally sets this reference; the search through the parents is the fallback.
    if (!boss)
        boss = engine::Ref<BossSubmarine>(gameObject().GetComponentInParent<BossSubmarine>());
}

void BossSubmarineColliderGore::OnTriggerEnter2D(engine::Collider2D& other) {
    BossSubmarine* owner = boss.Get();
    BaseUnit* hero = HeroBehind(other);
    // The active check drops a second contact reported after the first has already hidden the
    // area.
    if (!owner || owner->isDead || !gameObject().ActiveInHierarchy() || !hero) return;
    hero->TakeDamage(AttackData(owner, owner->GoreDamage(), 0, false, WeaponType::NormalGun, -1));
    // Shoved away from the bow, whichever way the hero faces. A boat is not shoved: a knocked
    // boat runs on ahead, which would carry it under the hull.
    const float away =
        hero->transform().Position().x < owner->transform().Position().x ? -1.0f : 1.0f;
    if (!hero->IsRubberBoat()) hero->AddForce({away, 0}, kPushForce, engine::ForceMode2D::Impulse);
    if (GameCameraView* camera = GameCameraView::Get()) camera->AddShake(0.3f, 0.5f);
    gameObject().SetActive(false);
}
