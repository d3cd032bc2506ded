/*
 * Switches an enemy between a gun for range and a knife for close up, with isUsingGun telling
 * which is out. The near sensor drives the change: entering records a victim and draws the knife,
 * leaving brings the gun back. Attack only starts a slash; the damage falls later, in
 * HandleAnimationEvent, on whoever is then in nearbyVictims. flagKnife blocks new attacks from the
 * start of a slash until its animation completes.
 */
#include "enemies/enemy_sniper.h"

#include <algorithm>
#include <cmath>

#include "data/game_data.h"
#include "data/gun_ids.h"
#include "engine/core/game_object.h"
#include "engine/util/random.h"
#include "framework/event_dispatcher.h"
#include "weapons/wind_blade.h"

GunEnemyAWP* EnemySniper::Awp() const {
    // Null when there is no gun or it is of another class, so callers test the result.
    return dynamic_cast<GunEnemyAWP*>(gun.Get());
}

void EnemySniper::Update() {
    if (isDead) return;
    UpdateDirection();
    TrackAimPoint();
    Idle();
    Attack();
    // Set afresh each frame from the current state, so losing the target or drawing the knife
    // needs no laser call of its own.
    if (GunEnemyAWP* awp = Awp()) awp->ActiveLaserAim(bool(target) && isUsingGun);
}

void EnemySniper::LoadStatsAsset() {
    // One asset under two pointers: the typed one gives the knife's rate, the base one serves the
    // shared stats.
    asset_ = LoadStats<SO_EnemySniperStats>();
    baseStats = asset_;
}

void EnemySniper::SetCloseRange() {
    closeUpRange = engine::Random::Range(kMinCloseRange, kMaxCloseRange);
}

void EnemySniper::Renew() {
    BaseArmedEnemy::Renew();
    // A slash cut short by death never clears this, as HandleAnimationCompleted skips the dead;
    // left set, it would stop a reused sniper from attacking.
    flagKnife = false;
    SwitchWeapon(true);
    if (GunEnemyAWP* awp = Awp()) awp->ActiveLaserAim(false);
}

void EnemySniper::SwitchWeapon(bool useGun) {
    isUsingGun = useGun;
    if (BaseGunEnemy* g = gun.Get()) g->gameObject().SetActive(useGun);
    if (BaseMeleeWeaponEnemy* k = knife.Get()) k->gameObject().SetActive(!useGun);
    ResetAim();
}

void EnemySniper::TrackAimPoint() {
    const BaseUnit* t = target.Get();
    if (!t) {
        ActiveAim(false);
        return;
    }
    ActiveAim(std::abs(transform().Position().x - t->transform().Position().x) >= kMinAimDistance &&
              !flagKnife);
    AimAt(t->BodyCenterPoint());
}

void EnemySniper::OnUnitGetInFarSensor(BaseUnit& unit) {
    SetTarget(&unit);
    flagGetCloseToTarget = false;  // it does not run at the hero
}

void EnemySniper::OnUnitGetOutFarSensor(BaseUnit& /*unit*/) {
    CancelCombat();
}

void EnemySniper::OnUnitGetInNearSensor(BaseUnit& unit) {
    flagGetCloseToTarget = false;
    PlayAnimationIdle();
    StopMoving();
    // A unit listed twice would be hurt twice by one slash.
    if (std::none_of(nearbyVictims.begin(), nearbyVictims.end(),
                     [&](const engine::Ref<BaseUnit>& v) { return v == &unit; }))
        nearbyVictims.emplace_back(unit);
    SwitchWeapon(false);
}

void EnemySniper::OnUnitGetOutNearSensor(BaseUnit& unit) {
    // References whose unit is gone are dropped along with the leaver.
    std::erase_if(nearbyVictims, [&](const engine::Ref<BaseUnit>& v) { return !v || v == &unit; });
    isReadyAttack = false;
    SwitchWeapon(true);
    DelayAction([this] { ReadyToAttack(); }, kReadyAfterKnifeSeconds);
}

void EnemySniper::Attack() {
    if (state != EnemyState::Attack || !CheckTargetForAttack(true) || flagKnife) return;
    const float now = Now();
    if (isUsingGun) {
        if (now - lastTimeAttack > stats.AttackRate()) {
            lastTimeAttack = now;
            PlayAnimationShoot(kTrackAction);
        }
        return;
    }
    // Without the asset the rate is 0, which the next line turns away before it can become a
    // divisor.
    const float perSecond = asset_ ? asset_->KnifeAttackTimePerSecond() : 0;
    if (flagGetCloseToTarget || perSecond <= 0) return;
    // This rate counts slashes per second, unlike AttackRate, which is compared as seconds: 2 per
    // second means a gap of 0.5 s.
    if (now - lastTimeKnife > 1 / perSecond) {
        lastTimeKnife = now;
        flagKnife = true;
        SetAnimation(kTrackAction, meleeAttack, false);
        if (WindBlade* wind = windEffect.Get()) wind->gameObject().SetActive(true);
    }
}

void EnemySniper::HandleAnimationEvent(const engine::TrackEntryPtr& entry, const engine::Event& e) {
    // The rifle fires only while it is in the hands.
    if (!eventShoot.empty() && e.Name() == eventShoot && !isUsingGun) return;
    BaseArmedEnemy::HandleAnimationEvent(entry, e);
    // The base handler ran first, so death is tested again here. An empty name means the rig has
    // no slash event and must not match one.
    if (isDead || eventMeleeAttack.empty() || e.Name() != eventMeleeAttack) return;
    PlaySound("sfx_knife_slash");
    const std::vector<engine::Ref<BaseUnit>> victims = nearbyVictims;  // a death may change it
    for (const auto& victim : victims)
        if (BaseUnit* unit = victim.Get()) unit->TakeDamage(GetCurentAttackData());
}

void EnemySniper::HandleAnimationCompleted(const engine::TrackEntryPtr& entry) {
    BaseArmedEnemy::HandleAnimationCompleted(entry);
    if (entry && !isDead && entry->AnimationName() == meleeAttack) {
        flagKnife = false;
        EmptyTrack(kTrackAction);
    }
}

void EnemySniper::TakeDamage(AttackData attackData) {
    // Both values are read before attackData is moved from. wasDead limits the event to the hit
    // that kills.
    const bool wasDead = isDead;
    const int weaponId = attackData.weaponId;
    // Only a gun's hit counts: melee weapons and grenades have ids of their own tables.
    const bool fromGun =
        attackData.weapon == WeaponType::NormalGun || attackData.weapon == WeaponType::SpecialGun;
    BaseArmedEnemy::TakeDamage(std::move(attackData));
    if (wasDead || !isDead || weaponId == -1 || !fromGun) return;
    if (const auto record =
            GameData::staticGunData ? GameData::staticGunData->GetData(weaponId) : std::nullopt;
        record && record->id == GunId::AWP)
        framework::PostEvent<framework::EventID::KillEnemySniperByGunAWP>();
}

void EnemySniper::Die() {
    BaseArmedEnemy::Die();
    // Update returns early for the dead, so the line has to be put out here.
    if (GunEnemyAWP* awp = Awp()) awp->ActiveLaserAim(false);
    framework::PostEvent<framework::EventID::KillEnemySniper>();
}
