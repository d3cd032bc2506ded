/*
 * Runs the satellites of the boss's ring and the beam he sweeps across the floor. A satellite's
 * shot is driven by its animations: Shoot starts the wind-up, its completion starts the firing
 * animation, and an animation event releases the bullet. Damage leads through Die to Deactive, and
 * an event then reports the loss. The beam redraws itself in LateUpdate and hurts the units in
 * pulseVictims on a timer, while a separate trigger component fills that list through Enter and
 * Exit. Both weapons read their damage from the boss and deal none once he is dead.
 */
#include "enemies/boss_professor_parts.h"

#include <algorithm>

#include "enemies/boss_events.h"
#include "enemies/boss_professor.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics_2d.h"
#include "engine/time/time.h"
#include "framework/event_dispatcher.h"
#include "units/unit_registry.h"
#include "units/unit_services.h"

// ---- the satellite ---------------------------------------------------------------------------

void BossProfessorSatellite::Awake() {
    BaseEnemy::Awake();
    // IsUp() stays false until Init turns the collider on, so before that neither Shoot nor a hit
    // has any effect.
    SetHittable(false);
    if (!boss)
        boss = engine::Ref<BossProfessor>(
            transform().Root().gameObject().GetComponent<BossProfessor>());
    // A unit of its own, so that the hero's bullets hurt the satellite and not the boss.
    if (UnitRegistry* units = UnitRegistry::TryInstance()) units->AddUnit(gameObject(), *this);
}

void BossProfessorSatellite::SetHittable(bool on) {
    hittable_ = on;
    if (engine::Collider2D* body = bodyCollider.Get()) body->SetEnabled(on);
}

// Makes the satellite fit to fight, also after a death: it undoes the dead flag, the disabled
// collider and the registry removal that Deactive leaves behind. The boss's stats must be loaded
// first; without them hp is 0 and the first positive damage destroys the satellite.
void BossProfessorSatellite::Init() {
    const BossProfessor* owner = boss.Get();
    isDead = false;
    isShooting = false;
    hp = owner && owner->Numbers() ? owner->Numbers()->SatelliteHp() : 0;
    SetHittable(true);
    if (UnitRegistry* units = UnitRegistry::TryInstance()) units->AddUnit(gameObject(), *this);
    PlayAnimationIdle();
}

float BossProfessorSatellite::HpPercent() const {
    const BossProfessor* owner = boss.Get();
    const float full = owner && owner->Numbers() ? owner->Numbers()->SatelliteHp() : 0;
    // Without stats, full is 0 and the result is 0, which avoids dividing by zero.
    return full > 0 ? std::clamp(hp / full, 0.0f, 1.0f) : 0;
}

void BossProfessorSatellite::Shoot() {
    // A call during a running shot is dropped, not queued; isShooting is cleared when the firing
    // animation completes, or by Init or Deactive.
    if (!IsUp() || isShooting) return;
    isShooting = true;
    SetAnimation(kTrackAction, preShoot, false);
}

void BossProfessorSatellite::HandleAnimationEvent(const engine::TrackEntryPtr& /*entry*/,
                                                  const engine::Event& e) {
    // Checked again here because the satellite may have been destroyed since the animation began.
    if (IsUp() && !eventShoot.empty() && e.Name() == eventShoot) ReleaseAttack();
}

void BossProfessorSatellite::HandleAnimationCompleted(const engine::TrackEntryPtr& entry) {
    // The death pose stays: a destroyed satellite is never put away on its own.
    if (!entry || isDead) return;
    const std::string& name = entry->AnimationName();
    if (name == preShoot) {
        SetAnimation(kTrackAction, shootAnimation, false);
    } else if (name == shootAnimation) {
        isShooting = false;
        // Emptying the action track ends the shot's pose and lets the body track show again.
        EmptyTrack(kTrackAction);
    }
}

void BossProfessorSatellite::ReleaseAttack() {
    BossProfessor* owner = boss.Get();
    if (!owner || owner->isDead) return;
    BaseBullet* bullet =
        SpawnBullet(framework::PoolKind::BulletProfessor, owner->bulletSatelliteTemplate);
    if (!bullet) return;
    // The boss, not the satellite, is named as attacker, while the bullet starts from the
    // satellite's own transform and so follows its current rotation.
    const AttackData hit(owner, owner->BulletDamage(), 0, false, WeaponType::NormalGun, -1);
    bullet->Active(hit, transform(), owner->BulletSpeed());
}

void BossProfessorSatellite::TakeDamage(AttackData attackData) {
    const BaseUnit* attacker = attackData.attacker.Get();
    // A hit whose attacker is gone or already dead does nothing; the overload taking a plain
    // number has no such check.
    if (!attacker || attacker->isDead) return;
    TakeDamage(attackData.damage);
}

void BossProfessorSatellite::TakeDamage(float damage) {
    if (!IsUp() || damage <= 0) return;
    EffectTakeDamage();
    ShowTextDamageTaken(damage);
    hp -= damage;
    if (hp <= 0) {
        // Overkill is cut to zero before Die: 10 hp less 25 damage would otherwise leave -15.
        hp = 0;
        Die();
    }
}

void BossProfessorSatellite::Die() {
    if (isDead) return;
    // Deactive sets isDead before the event goes out, so listeners already see this satellite as
    // down. Calling Deactive directly destroys it without the event.
    Deactive();
    framework::PostEvent<framework::EventID::BossProfessorSatelliteDie>(
        BossPartDown{engine::Ref<BaseUnit>(boss.Get())});
}

void BossProfessorSatellite::Deactive() {
    // Stops a second call from repeating the death sound and explosion.
    if (isDead && !hittable_) return;
    isDead = true;
    isShooting = false;
    PlaySoundDie();
    SetHittable(false);
    if (engine::Skeleton* skeleton = GetSkeleton()) {
        // Clearing the tracks and restoring the setup pose keeps leftovers of a cut-off shot out
        // of the death animation.
        skeletonAnimation->State().ClearTracks();
        skeleton->SetToSetupPose();
    }
    SetAnimation(kTrackBody, die, false);
    if (UnitRegistry* units = UnitRegistry::TryInstance()) units->RemoveUnit(gameObject());
    if (CombatFeedback* effects = CombatFeedback::Get())
        effects->SpawnParticleEffect(EffectObjectName::BulletImpactExplodeMedium,
                                     transform().Position());
}

// ---- the energy pulse ------------------------------------------------------------------------

void BossProfessorEnergyPulse::Start() {
    if (!boss)
        boss = engine::Ref<BossProfessor>(
            transform().Root().gameObject().GetComponent<BossProfessor>());
}

void BossProfessorEnergyPulse::OnDisable() {
    // Victims and their counts must be cleared together, as they share indices. Resetting the
    // timer gives the next pulse a full interval before its first damage.
    pulseVictims.clear();
    contacts_.clear();
    timerApplyDamage = 0;
    hit = {};
}

void BossProfessorEnergyPulse::Active(bool isActive) {
    gameObject().SetActive(isActive);
}

void BossProfessorEnergyPulse::LateUpdate() {
    const engine::Vec2 from =
        castPoint ? castPoint->transform().Position() : transform().Position();
    const engine::Vec2 to = destinationPoint ? destinationPoint->transform().Position() : from;
    const engine::RaycastHit2D cast = engine::Physics2D::Linecast(from, to, collisionMask);
    hit.collider = engine::Ref<engine::Collider2D>(cast.collider);
    // With nothing in the way the beam runs its full length to the destination point.
    hit.point = cast ? cast.point : to;
    if (engine::GameObject* effect = hitEffect.Get()) effect->transform().SetPosition(hit.point);
    if (engine::LineRenderer* line = beam.Get()) line->SetPositions({from, hit.point});
    ApplyDamage();
}

void BossProfessorEnergyPulse::ApplyDamage() {
    timerApplyDamage += engine::Time::deltaTime();
    if (timerApplyDamage < kDamageSeconds) return;
    // The remainder is dropped, not carried over: with frames of 0.125 s the third one reaches
    // 0.375 and deals damage, and the next wait starts from 0.
    timerApplyDamage = 0;
    BossProfessor* owner = boss.Get();
    if (!owner || owner->isDead) return;
    // Loops over a copy, because a hit that led to Exit or OnDisable would change pulseVictims in
    // the middle of the loop.
    const std::vector<engine::Ref<BaseUnit>> victims = pulseVictims;
    for (const engine::Ref<BaseUnit>& victim : victims)
        if (BaseUnit* unit = victim.Get(); unit && !unit->isDead)
            unit->TakeDamage(
                AttackData(owner, owner->EnergyPulseDamage(), 0, false, WeaponType::NormalGun, -1));
}

void BossProfessorEnergyPulse::Enter(BaseUnit& unit) {
    const auto it = std::find_if(pulseVictims.begin(), pulseVictims.end(),
                                 [&](const engine::Ref<BaseUnit>& v) { return v.Get() == &unit; });
    if (it != pulseVictims.end()) {
        ++contacts_[it - pulseVictims.begin()];
        return;
    }
    pulseVictims.emplace_back(&unit);
    contacts_.push_back(1);
}

void BossProfessorEnergyPulse::Exit(BaseUnit& unit) {
    const auto it = std::find_if(pulseVictims.begin(), pulseVictims.end(),
                                 [&](const engine::Ref<BaseUnit>& v) { return v.Get() == &unit; });
    if (it == pulseVictims.end()) return;
    const auto i = it - pulseVictims.begin();
    // A unit with two shapes inside counts 2; the first exit leaves 1 and keeps it a victim, the
    // second reaches 0 and removes it.
    if (--contacts_[i] > 0) return;
    pulseVictims.erase(it);
    contacts_.erase(contacts_.begin() + i);
}

void BossProfessorColliderPulse::OnTriggerEnter2D(engine::Collider2D& other) {
    if (BossProfessorEnergyPulse* p = pulse.Get())
        if (BaseUnit* hero = HeroBehind(other)) p->Enter(*hero);
}

void BossProfessorColliderPulse::OnTriggerExit2D(engine::Collider2D& other) {
    if (BossProfessorEnergyPulse* p = pulse.Get())
        if (BaseUnit* hero = HeroBehind(other)) p->Exit(*hero);
}
