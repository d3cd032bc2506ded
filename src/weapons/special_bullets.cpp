/*
 * Flies four kinds of bullet on top of BaseBullet, which differ in how they move, whom they hurt
 * and what ends them. Each Active stores the bullet's own values first and calls
 * BaseBullet::Active last, so they are in place before the flight begins. Trigger contacts look up
 * a unit through VictimBehind and hurt it through Deliver. Where a contact ends a bullet, damage
 * and effect come before Deactive, while the position is still that of the impact.
 */
#include "weapons/special_bullets.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/time/time.h"
#include "framework/sound_manager.h"
#include "framework/static_value.h"
#include "units/unit_registry.h"
#include "units/unit_services.h"
#include "weapons/enemy_target.h"

namespace SV = framework::StaticValue;

namespace {

bool HasVictim(const std::vector<engine::Ref<BaseUnit>>& victims, const BaseUnit* unit) {
    return std::any_of(victims.begin(), victims.end(),
                       [unit](const engine::Ref<BaseUnit>& v) { return v.Get() == unit; });
}

// Drawing and trigger are scaled separately, and either may be missing. The radius is worked out
// from baseRadius each time, so repeated calls do not build up: 0.3 at scale 2 gives 0.6.
void ScaleBall(engine::GameObject* visual, engine::CircleCollider2D* area, float baseRadius,
               float scale) {
    if (visual) visual->transform().SetLocalScale({scale, scale});
    if (area) area->SetRadius(baseRadius * scale);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// FireBall

void FireBall::Active(const AttackData& hit, const engine::Transform& releasePoint, float speed,
                      float tickSeconds, float range, engine::Transform* parent) {
    timeApplyDamage = tickSeconds;
    distance = range;
    startPoint = releasePoint.Position();
    // The ball may have grown on an earlier flight, so size, victims and timer all go back to
    // their start.
    scale = 1;
    ScaleBall(visual.Get(), area.Get(), baseRadius, scale);
    victims.clear();
    timerDamage = 0;
    BaseBullet::Active(hit, releasePoint, speed, parent);
}

void FireBall::Move() {
    BaseBullet::Move();
    if (scale < kMaxScale) {
        // The cap stops growth at exactly kMaxScale: from 1.98, a frame of 0.02 seconds would
        // otherwise give 2.02.
        scale = std::min(kMaxScale, scale + kGrowthPerSecond * engine::Time::deltaTime());
        ScaleBall(visual.Get(), area.Get(), baseRadius, scale);
    }
}

void FireBall::TrackingDeactive() {
    // Measured in a straight line from the start point, and applied even without a camera view,
    // unlike the screen test below.
    if (engine::Vec2::Distance(transform().Position(), startPoint) >= distance) return Deactive();
    if (!isDeactiveWhenOutScreen) return;
    const GameCameraView* view = GameCameraView::Get();
    if (!view) return;
    const ViewEdges e = view->Edges();
    const engine::Vec2 p = transform().Position();
    // Only the centre is tested, so this slack lets a full-grown ball of radius 0.6 leave the view
    // completely before it ends.
    constexpr float kBeyond = 1;
    if (p.x < e.left.x - kBeyond || p.x > e.right.x + kBeyond || p.y > e.top.y + kBeyond ||
        p.y < e.bottom.y - kBeyond)
        Deactive();
}

void FireBall::LateUpdate() {
    timerDamage += engine::Time::deltaTime();
    // One timer serves the whole ball: with a tick of 0.5, a unit entering at 0.4 first burns 0.1
    // seconds later. A tick of 0 burns on every LateUpdate.
    if (timerDamage < timeApplyDamage) return;
    timerDamage = 0;
    // A unit that died or vanished inside the ball may not send an exit contact, so it is dropped
    // here.
    std::erase_if(victims, [](const engine::Ref<BaseUnit>& u) { return !u || u->isDead; });
    // If a burn makes a unit leave the trigger, victims can change during the loop; walking a copy
    // keeps the iteration valid.
    const std::vector<engine::Ref<BaseUnit>> burning = victims;
    for (const engine::Ref<BaseUnit>& victim : burning)
        if (BaseUnit* unit = victim.Get()) Deliver(*unit, attackData);
}

void FireBall::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!gameObject().ActiveInHierarchy()) return;
    BaseUnit* unit = VictimBehind(other);
    // A unit with several colliders is listed once, so it takes one burn per tick.
    if (unit && !HasVictim(victims, unit)) victims.emplace_back(*unit);
}

void FireBall::OnTriggerExit2D(engine::Collider2D& other) {
    BaseUnit* unit = VictimBehind(other);
    if (!unit) return;
    std::erase_if(victims, [unit](const engine::Ref<BaseUnit>& v) { return v.Get() == unit; });
}

// ---------------------------------------------------------------------------------------------
// BulletKamePower

void BulletKamePower::Active(const AttackData& hit, const engine::Transform& releasePoint,
                             float speed, float charge, engine::Transform* parent) {
    percentCharge = charge;
    // The charge doubles as the scale: 0.5 halves the trigger radius from 0.35 to 0.175.
    ScaleBall(visual.Get(), area.Get(), baseRadius, charge);
    BaseBullet::Active(hit, releasePoint, speed, parent);
}

void BulletKamePower::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!gameObject().ActiveInHierarchy()) return;
    BaseUnit* unit = VictimBehind(other);
    if (!unit) return;  // walls and ground do not stop it
    Deliver(*unit, attackData);
    SpawnHitEffect();
    Deactive();
}

void BulletKamePower::SpawnHitEffect() {
    EffectObjectName effect = EffectObjectName::BulletImpactNormal;
    // Tested from the largest down: 0.95 and over explodes large with shake and sound, 0.7 up to
    // 0.95 explodes medium, and anything less keeps the normal impact.
    if (percentCharge >= kLargeCharge) {
        effect = EffectObjectName::BulletImpactExplodeLarge;
        if (GameCameraView* camera = GameCameraView::Get())
            camera->AddShake(kLargeShake, kLargeShakeSeconds);
        if (auto* sounds = framework::SoundManager::Instance())
            sounds->PlaySfx(SV::SOUND_SFX_EXPLOSIVE);
    } else if (percentCharge >= kMediumCharge) {
        effect = EffectObjectName::BulletImpactExplodeMedium;
    }
    if (CombatFeedback* effects = CombatFeedback::Get())
        effects->SpawnParticleEffect(effect, transform().Position());
}

// ---------------------------------------------------------------------------------------------
// BulletRocketChaser

void BulletRocketChaser::Active(const AttackData& hit, const engine::Transform& releasePoint,
                                engine::Vec2 ready, float speed, engine::Transform* parent) {
    target.reset();
    readyPosition = ready;
    releasePosition_ = releasePoint.Position();
    prepared_ = 0;
    isReady = false;
    isPreparing = true;
    isFacingRight = ready.x > releasePoint.Position().x;
    BaseBullet::Active(hit, releasePoint, speed, parent);
}

std::optional<engine::Vec2> BulletRocketChaser::NearestEnemy(engine::Vec2 from) {
    const UnitRegistry* units = UnitRegistry::TryInstance();
    if (!units) return std::nullopt;
    std::optional<engine::Vec2> best;
    // Starting at the seek range makes it the limit: an enemy at exactly 15 still counts, one at
    // 15.1 does not.
    float bestDistance = kSeekRange;
    for (const BaseUnit* unit : units->Units()) {
        if (unit->isDead || !unit->gameObject().ActiveInHierarchy() ||
            !unit->gameObject().CompareTag(SV::TAG_ENEMY))
            continue;
        const engine::Vec2 centre = unit->BodyCenterPoint();
        const float d = engine::Vec2::Distance(centre, from);
        if (d <= bestDistance) {  // on a tie the later one wins
            bestDistance = d;
            best = centre;
        }
    }
    return best;
}

void BulletRocketChaser::Move() {
    const float dt = engine::Time::deltaTime();
    if (!isReady) {
        // The short hop out to the ready point, then the search.
        prepared_ = std::min(kPrepareSeconds, prepared_ + dt);
        // prepared_ is capped at kPrepareSeconds, so the hop ends exactly on the ready point: 0.1
        // of 0.2 seconds is halfway, 0.2 is the end.
        const engine::Vec2 at =
            engine::Vec2::Lerp(releasePosition_, readyPosition, prepared_ / kPrepareSeconds);
        if (engine::Rigidbody2D* body = rigid.Get()) body->SetPosition(at);
        // Set along with the body because the search below reads the transform in this same frame.
        transform().SetPosition(at);
        if (prepared_ >= kPrepareSeconds) {
            isReady = true;
            isPreparing = false;
            // The search runs once per flight and keeps a position, not a unit, so the steering
            // below heads for where the body centre was at this moment.
            target = NearestEnemy(transform().Position());
        }
        return;
    }
    if (target) {
        const engine::Vec2 want = (*target - transform().Position()).Normalized();
        // Steers by moving the unit heading toward the wanted one by at most turnSpeed * dt. At
        // 0.02 seconds that step is 1, which takes a heading pointing straight away from the
        // target to zero length; the check below then leaves the heading alone for that frame.
        const engine::Vec2 heading =
            engine::Vec2::MoveTowards(transform().Right(), want, turnSpeed * dt).Normalized();
        if (heading.x != 0 || heading.y != 0) PlaceAt(transform().Position(), heading);
    }
    BaseBullet::Move();
}

void BulletRocketChaser::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!gameObject().ActiveInHierarchy()) return;
    const engine::GameObject& object = other.gameObject();
    // Body parts are tested first because their root may carry the enemy tag too, and a direct hit
    // would then become a blast.
    if (object.CompareTag(SV::TAG_ENEMY_BODY_PART)) {
        if (BaseUnit* unit = VictimBehind(other)) Deliver(*unit, attackData);
    } else if (other.transform().Root().gameObject().CompareTag(SV::TAG_ENEMY)) {
        Blast();
    }
    // Reached by every contact while active, so a wall ends the rocket too, without damage, even
    // during the hop.
    SpawnHitEffect();
    Deactive();
}

void BulletRocketChaser::Blast() {
    const UnitRegistry* units = UnitRegistry::TryInstance();
    if (!units) return;
    const float radius = attackData.radiusDealDamage;
    // Room for 10 colliders, not 10 units: a unit with several colliders takes several places.
    std::array<engine::Collider2D*, kMaxBlastColliders> found{};
    const engine::Vec2 centre = transform().Position();
    const int n = engine::Physics2D::OverlapCircleAll(centre, radius, found, layerVictim);
    std::vector<BaseUnit*> hit;
    for (int i = 0; i < n; ++i) {
        const engine::Collider2D* collider = found[static_cast<size_t>(i)];
        if (!collider || collider->gameObject().CompareTag(SV::TAG_ENEMY_BODY_PART)) continue;
        BaseUnit* unit = units->GetUnit(collider->transform().Root().gameObject());
        // A unit found through several colliders gets one share.
        if (!unit || std::find(hit.begin(), hit.end(), unit) != hit.end()) continue;
        hit.push_back(unit);
        // Each victim's share comes from the original damage and its own distance.
        const float d = engine::Vec2::Distance(centre, unit->BodyCenterPoint());
        // Full damage up to 0.5 away, falling evenly to 60% at the radius. With radius 2.5 reach
        // is 2, so a unit at 1.5 has t = 0.5 and takes 80%. A radius of 0.5 or less gives full
        // damage to each unit found.
        const float reach = radius - 0.5f;
        const float t = reach > 0 ? std::clamp((d - 0.5f) / reach, 0.0f, 1.0f) : 0.0f;
        AttackData share = attackData;
        share.damage = attackData.damage * (1 - 0.4f * t);
        Deliver(*unit, share);
    }
}

void BulletRocketChaser::SpawnHitEffect() {
    BaseBullet::SpawnHitEffect();
    if (auto* sounds = framework::SoundManager::Instance())
        sounds->PlaySfx(SV::SOUND_SFX_EXPLOSIVE);
}

void BulletRocketChaser::Deactive() {
    target.reset();
    BaseBullet::Deactive();
}

// ---------------------------------------------------------------------------------------------
// BulletSplitGun

void BulletSplitGun::ShowAs(bool splitting) {
    if (engine::SpriteRenderer* sprite = sprRenderer.Get())
        sprite->sprite = splitting ? sprBullet : sprBulletSub;
    const float s = splitting ? kSplittingScale : 1.0f;
    transform().SetLocalScale({s, s});
}

void BulletSplitGun::Active(const AttackData& hit, const engine::Transform& releasePoint,
                            float speed, bool splitting, float damageSplit, BaseUnit* firstHit,
                            engine::Transform* parent) {
    isSplit = splitting;
    splitDamage = damageSplit;
    firstHitUnit = engine::Ref<BaseUnit>(firstHit);
    ShowAs(splitting);
    BaseBullet::Active(hit, releasePoint, speed, parent);
}

void BulletSplitGun::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!gameObject().ActiveInHierarchy()) return;
    BaseUnit* unit = VictimBehind(other);
    // Fragments start at the unit that was just hit and would end on it at once without this.
    if (unit && !isSplit && unit == firstHitUnit.Get()) return;  // flies on past it
    if (unit) {
        Deliver(*unit, attackData);
        // Runs before Deactive, while transform, parent and speed are still those of the flight.
        // Fragments are launched with isSplit false, so they do not burst again.
        if (isSplit) Split(*unit);
    }
    SpawnHitEffect();
    Deactive();
}

void BulletSplitGun::Split(BaseUnit& hitUnit) {
    const engine::Transform& from = splitPoint ? splitPoint->transform() : transform();
    AttackData fragmentHit = attackData;
    // Only the damage is replaced; the fragments keep the rest of the hit.
    fragmentHit.damage = splitDamage;
    const engine::Vec2 at = from.Position();
    const engine::Vec2 heading = from.Right();
    const float degrees = std::atan2(heading.y, heading.x) * engine::kRad2Deg;
    engine::Transform* group = transform().Parent();
    if (auto* sounds = framework::SoundManager::Instance()) sounds->PlaySfx(kBurstSound);
    for (int i = 0; i < kFragments; ++i) {
        auto* fragment = dynamic_cast<BulletSplitGun*>(
            SpawnBullet(framework::PoolKind::BulletSplit, selfTemplate));
        if (!fragment) continue;
        fragment->Active(fragmentHit, from, moveSpeed, false, splitDamage, &hitUnit, group);
        // Centres the fan on the heading: the five turns are -90, -45, 0, 45 and 90 degrees, as i
        // = 1 gives (1 - 2) * 45 = -45.
        const float turn = (static_cast<float>(i) - (kFragments - 1) / 2.0f) * kFanStep;
        // Comes after Active, which is given the unturned split point, so that the turned heading
        // is the one that stays.
        fragment->PlaceAt(at, engine::Vec2::FromAngle(degrees + turn));
    }
}
