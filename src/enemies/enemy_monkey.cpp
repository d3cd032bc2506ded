/*
 * Fights with an arm collider that is live only during a blow. Attack raises flagAttack and
 * enables the arm, the arm's trigger resolves what it touched to a unit and passes it to
 * OnArmTouched, and the end of the animation switches both off. struck_ holds the units already
 * hit by the current blow.
 */
#include "enemies/enemy_monkey.h"

#include <algorithm>

#include "enemies/enemy_sensor.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/time/time.h"
#include "engine/util/random.h"
#include "framework/static_value.h"
#include "units/unit_registry.h"

void EnemyMonkey::Renew() {
    BaseEnemy::Renew();
    EnableArm(false);
    flagAttack = false;
    canJump = true;
}

void EnemyMonkey::Active(const EnemySpawnData& spawnData) {
    BaseEnemy::Active(spawnData);
    canMove = canJump = true;
}

void EnemyMonkey::SetCloseRange() {
    closeUpRange = engine::Random::Range(kMinCloseRange, kMaxCloseRange);
    // Keeps the sensor's radius equal to the distance at which the run should end.
    if (EnemySensor* near = nearSensor.Get()) near->SetRadius(closeUpRange);
}

void EnemyMonkey::EnableArm(bool enable) {
    if (engine::Collider2D* arm = colliderArm.Get()) arm->SetEnabled(enable);
    // Cleared on enabling and disabling alike, so each blow starts with nobody marked as hit.
    struck_.clear();
}

void EnemyMonkey::Attack() {
    if (state != EnemyState::Attack || !CheckTargetForAttack(true) || flagAttack) return;
    GetCloseToTarget();
    if (flagGetCloseToTarget) return;  // still running in
    const float now = engine::Time::time();
    if (now - lastTimeAttack > stats.AttackRate()) {
        lastTimeAttack = now;
        // The flag goes up before the arm is enabled, because OnArmTouched rejects touches while
        // it is down.
        flagAttack = true;
        EnableArm(true);
        PlayAnimationMeleeAttack();
    }
}

void EnemyMonkey::PlayAnimationMeleeAttack() {
    SetAnimation(kTrackAction, engine::Random::RangeInclusive(0, 1) == 0 ? punch : smash, false);
}

void EnemyMonkey::PlayAnimationIdle() {
    // A running idle is kept, so the random choice is made on entering idle and not on each call.
    // With a target, the roar is ruled out without a draw.
    if (IsPlaying(kTrackBody, idleNormal) || IsPlaying(kTrackBody, idleRoar)) return;
    const bool roar = !target && engine::Random::RangeInclusive(0, 1) == 1;
    SetAnimation(kTrackBody, roar ? idleRoar : idleNormal, true);
}

void EnemyMonkey::UpdateTransformPoints() {
    BaseEnemy::UpdateTransformPoints();
    const engine::GameObject* bar = healthBar.Get();
    engine::Transform* barParent = bar ? bar->transform().Parent() : nullptr;
    const engine::GameObject* side =
        (GetSkeleton() && GetSkeleton()->FlipX()) ? healthBarLeft.Get() : healthBarRight.Get();
    // Local coordinates are copied, so the side marker and the bar's parent need matching parent
    // spaces for the bar to land on the marker.
    if (barParent && side) barParent->SetLocalPosition(side->transform().LocalPosition());
}

void EnemyMonkey::HandleAnimationEvent(const engine::TrackEntryPtr& /*entry*/,
                                       const engine::Event& e) {
    // The arm does the hurting; the blow's event is only its sound.
    if (!isDead && (e.Name() == eventPunch || e.Name() == eventSmash)) PlaySound(soundAttack);
}

void EnemyMonkey::HandleAnimationCompleted(const engine::TrackEntryPtr& entry) {
    BaseEnemy::HandleAnimationCompleted(entry);
    if (!entry || isDead) return;
    const std::string& name = entry->AnimationName();
    if (name == punch || name == smash) {
        flagAttack = false;
        EnableArm(false);
        EmptyTrack(kTrackAction);
    }
}

void EnemyMonkey::OnArmTouched(BaseUnit& unit) {
    if (!flagAttack || isDead) return;
    if (std::any_of(struck_.begin(), struck_.end(),
                    [&](const engine::Ref<BaseUnit>& u) { return u == &unit; }))
        return;
    // Recorded before the damage, so a second touch in the same blow, even one raised during
    // TakeDamage, finds the unit listed and does nothing.
    struck_.emplace_back(unit);
    unit.TakeDamage(GetCurentAttackData());
}

void EnemyMonkeyColliderArm::Awake() {
    // A reference that is already set wins; the search through the parents only fills a gap.
    if (!monkey)
        monkey = engine::Ref<EnemyMonkey>(gameObject().GetComponentInParent<EnemyMonkey>());
}

void EnemyMonkeyColliderArm::OnTriggerEnter2D(engine::Collider2D& other) {
    EnemyMonkey* owner = monkey.Get();
    const UnitRegistry* units = UnitRegistry::TryInstance();
    // Tag and unit are looked up on the root object, so touching a child collider of the player
    // counts as touching the player.
    const engine::GameObject& root = other.transform().Root().gameObject();
    if (!owner || !units || !root.CompareTag(framework::StaticValue::TAG_PLAYER)) return;
    if (BaseUnit* unit = units->GetUnit(root)) owner->OnArmTouched(*unit);
}
