/*
 * Runs the boss as a loop driven by delayed calls and animation callbacks. ActiveLaser and
 * ActiveShootPoison each close the attack gate, wait, then raise one flag; Attack consumes that
 * flag by starting a transition animation, whose completion leads to the shot. The laser half ends
 * on a timer in ScanLaser, the poison half when its closing animation completes, and each hands
 * over to the other. The beam is a separate component that casts its own ray while enabled. It
 * keeps its last hit for the boss to read and reports its first ground contact through an event;
 * the boss lays the traps.
 */
#include <spdlog/spdlog.h>

#include "enemies/boss_venom.h"

#include <algorithm>
#include <cmath>

#include "enemies/boss_events.h"
#include "enemies/poison_trap.h"
#include "engine/core/scene.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/time/time.h"
#include "engine/util/random.h"
#include "framework/event_dispatcher.h"
#include "framework/game_layers.h"
#include "framework/pooling_controller.h"
#include "framework/static_value.h"
#include "units/unit_registry.h"
#include "units/unit_services.h"

namespace {

float Degrees(engine::Vec2 v) {
    return std::atan2(v.y, v.x) * engine::kRad2Deg;
}

// The signed shortest turn from `from` to `to`, in degrees.
float DeltaAngle(float from, float to) {
    // fmod keeps the sign of the difference and leaves it under 360 either way, so one correction
    // is enough. From 170 to -170 the difference is -340, which becomes 20: the beam crosses the
    // seam at 180 instead of swinging the long way round.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

}  // namespace

// ---- the boss --------------------------------------------------------------------------------

void BossVenom::Awake() {
    BaseBoss::Awake();
    // Taken before an attack moves the aim point, because ResetAim returns it to this position.
    if (engine::GameObject* point = aimPoint.Get())
        defaultAimPointPosition = point->transform().LocalPosition();
}

void BossVenom::Start() {
    BaseEnemy::Start();
    // The base Start runs on each call, but the timer and the listener are set up once; a second
    // listener would lay two traps for one ground hit.
    if (started_) return;
    started_ = true;
    Later([this] { AppearDone(); }, kAppearSeconds);
    delayChangeAction = kChangeActionSeconds;
    delayShoot = Numbers() ? Numbers()->DelayShootTime() : 0;
    framework::RegisterListener<framework::EventID::LaserPoisonHitGround>(
        *this, [this](const BossLaserGroundHit& h) {
            // The event is shared, so a Venom answers only for its own beam.
            if (h.boss.Get() == this) SpawnPoisonTrap(h.point);
        });
}

void BossVenom::LoadStatsAsset() {
    LoadBossStats(numbers_);
}

void BossVenom::Renew() {
    BaseBoss::Renew();
    if (engine::GameObject* h = head.Get()) h->SetActive(false);
    // A kinematic body with no velocity stays on the wall until HandleAnimationCompleted makes it
    // dynamic after a death animation.
    if (engine::Rigidbody2D* r = Rigid()) {
        r->SetBodyType(engine::RigidbodyType2D::Kinematic);
        r->SetVelocity({0, 0});
    }
    if (laser) laser->gameObject().SetActive(false);
    isEffectMeleeWeapon = false;
    flagLaser = flagPoison = isScanningLaser = isPingPongLaser = false;
    timerScanLaser = 0;
    burst_ = false;
}

void BossVenom::Update() {
    // Done ahead of the death check, so the bone stays on the aim point while the boss is dying.
    if (engine::GameObject* point = aimPoint.Get())
        if (skeletonAnimation && !aimBone.empty())
            skeletonAnimation->OverrideBoneWorldPosition(aimBone, point->transform().Position());
    if (isDead) return;
    TurnMouth();
    if (isReadyAttack) Attack();
}

void BossVenom::TurnMouth() {
    engine::GameObject* m = mouth.Get();
    engine::GameObject* point = aimPoint.Get();
    if (!m || !point) return;
    AimRightAxis(m->transform(),
                 Degrees(point->transform().Position() - m->transform().Position()));
}

void BossVenom::AppearDone() {
    spdlog::debug("BossVenom: AppearDone (hp {:.2f})", HpPercent());
    ReadyToAttack();
    if (engine::GameObject* h = head.Get()) h->SetActive(true);
    ActiveLaser();
    framework::PostEvent<framework::EventID::FinalBossStart>();
}

void BossVenom::ActiveLaser() {
    spdlog::debug("BossVenom: ActiveLaser (hp {:.2f})", HpPercent());
    if (isDead) return;
    // Update does not call Attack until the delayed call reopens this gate, at which point exactly
    // one of the two flags is set.
    isReadyAttack = false;
    ResetAim();
    if (engine::GameObject* point = aimPoint.Get())
        point->transform().SetPosition(TargetPosition());
    timerScanLaser = 0;
    // Decided once per laser phase: health that drops below the threshold during a sweep lengthens
    // the next sweep, not this one.
    isPingPongLaser = HpPercent() < kRageHpPercent;
    Later(
        [this] {
            isReadyAttack = true;
            flagLaser = true;
            flagPoison = false;
            PlaySound(soundChangeState1);
        },
        delayChangeAction);
}

void BossVenom::ActiveShootPoison() {
    spdlog::debug("BossVenom: ActiveShootPoison (hp {:.2f})", HpPercent());
    if (isDead) return;
    isReadyAttack = false;
    ResetAim();
    if (engine::GameObject* point = aimPoint.Get())
        point->transform().SetPosition(TargetPosition());
    Later(
        [this] {
            isReadyAttack = true;
            flagLaser = false;
            flagPoison = true;
            PlaySound(soundChangeState2);
        },
        delayChangeAction);
}

// Runs each frame while the gate is open. A flag is cleared as it is consumed, so the transition
// animation starts once instead of restarting every frame, while the sweep gets its per-frame
// step.
void BossVenom::Attack() {
    ScanLaser();
    if (flagLaser) {
        flagLaser = false;
        SetAnimation(kTrackBody, idleToLaser, false);
        PlaySound(soundLaser);
    } else if (flagPoison) {
        flagPoison = false;
        SetAnimation(kTrackBody, idleToShoot, false);
    }
}

void BossVenom::HandleAnimationCompleted(const engine::TrackEntryPtr& entry) {
    if (!entry) return;
    const std::string& name = entry->AnimationName();
    // Tested ahead of isDead: a death animation completes when the boss is already dead, and the
    // check below would swallow it.
    if (std::find(dieAnimationNames.begin(), dieAnimationNames.end(), name) !=
        dieAnimationNames.end()) {
        // It lets go of the wall; the floor finishes it (OnCollisionEnter2D).
        if (engine::Rigidbody2D* r = Rigid()) r->SetBodyType(engine::RigidbodyType2D::Dynamic);
        return;
    }
    if (isDead) return;
    if (name == idleToLaser)
        SetAnimation(kTrackBody, shootLaser, false);
    else if (name == idleToShoot)
        StartRoutine(ReleasePoisonBulletRoutine());
    else if (name == shootToIdle) {
        PlayAnimationIdle();
        ResetAim();
        Later([this] { ActiveLaser(); }, delayChangeAction);
    }
}

void BossVenom::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!isDead || burst_ || !collision.collider ||
        collision.collider->gameObject().Layer() != framework::GameLayers::GROUND)
        return;
    // Latched so that further ground contacts during the wait cannot repeat the burst or schedule
    // a second Deactive.
    burst_ = true;
    if (CombatFeedback* effects = CombatFeedback::Get())
        effects->SpawnParticleEffect(EffectObjectName::ExplosionBomb, transform().Position());
    Shake(0.3f, 0.5f);
    DelayAction([this] { Deactive(); }, kBurstAfterLandingSeconds);
}

void BossVenom::HandleAnimationEvent(const engine::TrackEntryPtr& /*entry*/,
                                     const engine::Event& e) {
    if (isDead) return;
    const std::string& name = e.Name();
    if (name == eventShootLaser) {
        if (laser) laser->gameObject().SetActive(true);
        // The beam already casts and deals damage during this half second; only its turning and
        // the sweep timer wait.
        Later([this] { isScanningLaser = true; }, kScanStartSeconds);
        return;
    }
    const std::string* volleys[] = {&eventShootPoison1, &eventShootPoison2, &eventShootPoison3};
    // The first event fires from the first point, and so on, so one animation can release several
    // shots. A short list or a lost point only skips its own shot.
    for (size_t i = 0; i < 3; ++i)
        if (name == *volleys[i] && i < poisonFirePoints.size())
            if (const engine::GameObject* point = poisonFirePoints[i].Get())
                ReleasePoisonBullet(*point);
}

void BossVenom::ScanLaser() {
    if (!isScanningLaser) return;
    // Tested before the timer grows, so the frame that reaches the limit still turns the beam and
    // the following one stops it.
    if (timerScanLaser >= SweepSeconds()) {
        StopLaser();
        return;
    }
    const float dt = engine::Time::deltaTime();
    timerScanLaser += dt;
    engine::GameObject* beam = laser ? &laser->gameObject() : nullptr;
    if (!beam) return;
    engine::Transform& t = beam->transform();
    const float wanted = Degrees(TargetPosition() - t.Position());
    const float current = RightAxisDegrees(t);
    // The beam turns by a share of the remaining angle, so it slows as it closes in and trails a
    // moving hero. With maxDistanceDelta at 15 and a frame of 1/60 s the share is 0.25: 20 degrees
    // off, it turns 5. The clamp keeps a frame longer than 1/15 s from overshooting.
    const float step = std::clamp(dt * maxDistanceDelta, 0.0f, 1.0f);
    AimRightAxis(t, current + DeltaAngle(current, wanted) * step);
}

void BossVenom::StopLaser() {
    spdlog::debug("BossVenom: StopLaser (hp {:.2f})", HpPercent());
    timerScanLaser = 0;
    isScanningLaser = false;
    if (LaserBossVenom* beam = laser.Get()) {
        // Must come before the beam is switched off, since its OnDisable clears the hit and
        // HitsGround would then be false.
        if (beam->HitsGround()) SpawnPoisonTrap(beam->hit.point);
        beam->gameObject().SetActive(false);
    }
    ResetAim();
    if (!isDead) ActiveShootPoison();
}

engine::Routine BossVenom::ReleasePoisonBulletRoutine() {
    // Fixed when the routine starts, so a change of rage midway does not alter the count, though
    // damage and speed are read for each bullet. Without stats it is 0 and the routine goes
    // straight to the closing animation, which keeps the cycle going.
    const int volleys =
        Numbers() ? (IsRage() ? Numbers()->RageShootTimes() : Numbers()->ShootTimes()) : 0;
    for (int i = 0; i < volleys; ++i) {
        PlaySound(soundShootPoison);
        // Aimed once per volley: the mouth turns to this spot, and the hero may have left it by
        // the time the animation's events release the bullets.
        if (engine::GameObject* point = aimPoint.Get())
            point->transform().SetPosition(TargetPosition());
        SetAnimation(kTrackBody, shootPoison, false);
        // The last volley is followed by the wait too, so 3 volleys at 0.5 s take 1.5 s before the
        // closing animation.
        co_await engine::Wait(delayShoot);
    }
    SetAnimation(kTrackBody, shootToIdle, false);
}

void BossVenom::ReleasePoisonBullet(const engine::GameObject& point) {
    BaseBullet* bullet = SpawnBullet(framework::PoolKind::PoisonVenom, bulletTemplate);
    if (!bullet) return;
    const AttackData hit(this, PoisonDamage(), 0, false, WeaponType::NormalGun, -1);
    bullet->Active(hit, point.transform(), PoisonSpeed());
}

void BossVenom::SpawnPoisonTrap(engine::Vec2 position) {
    engine::GameObject* object = framework::PoolingController::Instance()->TakeOrBuild(
        framework::PoolKind::PoisonTrap, poisonTrapTemplate, position);
    if (PoisonTrap* trap = object ? object->GetComponent<PoisonTrap>() : nullptr)
        trap->Active(position);
}

void BossVenom::ResetAim() {
    engine::GameObject* point = aimPoint.Get();
    if (!point) return;
    // The stored position is local, so it marks the same spot only with the parent turned back as
    // well.
    if (engine::Transform* parent = point->transform().Parent()) parent->SetLocalRotation(0);
    point->transform().SetLocalPosition(defaultAimPointPosition);
}

void BossVenom::StartDie() {
    BaseBoss::StartDie();
    // Ends the beam directly rather than through StopLaser, so death lays no closing trap.
    isScanningLaser = false;
    if (laser) laser->gameObject().SetActive(false);
}

float BossVenom::LaserDamage() const {
    // Without stats the laser deals nothing, whereas the two poison getters below fall back to the
    // ordinary stats.
    if (!Numbers()) return 0;
    return IsRage() ? Numbers()->RageLaserDamage() : Numbers()->LaserDamage();
}

float BossVenom::PoisonDamage() const {
    return IsRage() && Numbers() ? Numbers()->RageDamage() : stats.damage;
}

float BossVenom::PoisonSpeed() const {
    if (IsRage() && Numbers()) return Numbers()->RageBulletSpeed();
    return baseStats ? baseStats->BulletSpeed() : 0;
}

// ---- the beam --------------------------------------------------------------------------------

void LaserBossVenom::Start() {
    if (engine::LineRenderer* noise = laserNoise.Get()) {
        // Segments need one more point than their count: 10 segments take 11 points.
        noise->SetPositionCount(noiseCount + 1);
        noise->SetWidth(noiseWidth, noiseWidth);
    }
    // A link set beforehand wins; otherwise the boss is looked up on the root of the beam's
    // hierarchy.
    if (!boss)
        boss = engine::Ref<BossVenom>(transform().Root().gameObject().GetComponent<BossVenom>());
}

// Forgetting everything here makes the next activation report its first ground contact afresh and
// wait a full interval before it deals damage.
void LaserBossVenom::OnDisable() {
    flagFirstHitGround = false;
    timerApplyDamage = 0;
    hit = {};
}

bool LaserBossVenom::HitsGround() const {
    const engine::Collider2D* c = hit.collider.Get();
    return c && c->gameObject().Layer() == framework::GameLayers::GROUND;
}

void LaserBossVenom::LateUpdate() {
    const engine::Vec2 origin = transform().Position();
    const engine::Vec2 direction = transform().Right();
    const engine::RaycastHit2D cast =
        engine::Physics2D::Raycast(origin, direction, laserRange, collisionMask);
    hit.collider = engine::Ref<engine::Collider2D>(cast.collider);
    // A miss still needs an end to draw to: from (0, 0) along (1, 0) with a range of 10 it is (10,
    // 0).
    hit.point = cast ? cast.point : origin + direction * laserRange;
    if (engine::LineRenderer* beam = laserRender.Get()) beam->SetPositions({origin, hit.point});
    // Posted once per activation, however often the beam leaves the ground and returns.
    if (HitsGround() && !flagFirstHitGround) {
        flagFirstHitGround = true;
        framework::PostEvent<framework::EventID::LaserPoisonHitGround>(
            BossLaserGroundHit{engine::Ref<BaseUnit>(boss.Get()), hit.point});
    }
    if (engine::GameObject* effect = hitEffect.Get()) effect->transform().SetPosition(hit.point);
    if (engine::LineRenderer* noise = laserNoise.Get()) {
        // At least one segment, so both ends keep their own point even if noiseCount is 0. The
        // ends stay exact and the inner points are shifted sideways at random: with 10 segments,
        // point 5 sits halfway along, up to 0.12 off the line by default.
        const int n = std::max(noiseCount, 1);
        const engine::Vec2 along = hit.point - origin;
        const engine::Vec2 up = transform().Up();
        noise->SetPositionCount(n + 1);
        noise->SetPosition(0, origin);
        noise->SetPosition(n, hit.point);
        for (int i = 1; i < n; ++i)
            noise->SetPosition(
                i, origin + along * (static_cast<float>(i) / n) +
                       up * engine::Random::Range(-noiseRandomOffset, noiseRandomOffset));
    }
    ApplyDamage();
}

void LaserBossVenom::ApplyDamage() {
    timerApplyDamage += engine::Time::deltaTime();
    if (timerApplyDamage < kDamageSeconds) return;
    // Restarted whether or not the hero is hit, so damage is sampled: he is hurt only if the beam
    // is on him at that moment, and crossing it between two samples costs nothing.
    timerApplyDamage = 0;
    const engine::Collider2D* c = hit.collider.Get();
    BossVenom* owner = boss.Get();
    if (!c || !owner || owner->isDead) return;
    // The tag is read from the root, so a collider on a child of the hero counts too.
    if (!c->transform().Root().gameObject().CompareTag(framework::StaticValue::TAG_PLAYER)) return;
    if (BaseUnit* hero = UnitRegistry::TryPlayer())
        hero->TakeDamage(
            AttackData(owner, owner->LaserDamage(), 0, false, WeaponType::NormalGun, -1));
}
