/*
 * Layers the learned skills of one hero over the base hero. Passive skills are read when an
 * override runs, so a changed skill value shows in the next stat rebuild, hit, pickup or grenade
 * cooldown. Active skills arrive as events: a handler tests and clears its ready flag, then starts
 * two routines side by side, one for the effect and one that counts the cooldown and sets the flag
 * again. Rage also changes the stats through modifiers, which its routine takes off when it ends.
 */
#include "units/rambo_0.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "engine/routine/routine.h"
#include "engine/util/random.h"
#include "framework/event_dispatcher.h"
#include "units/skill_services.h"
#include "units/unit_services.h"
#include "weapons/bomb_support.h"

using framework::EventID;

namespace {

// Turns a percent skill into a multiplier: a learned value of 20 gives 1.2, and an unlearned skill
// gives 1, which leaves the caller's number as it was.
float Factor(const BaseSkill& skill) {
    return skill.IsLearned() ? 1 + skill.value / 100 : 1;
}

// A little under one step of bomb rain: float steps of 0.3 from 3 must stop at ten bombs.
constexpr float kBombRainTolerance = 1e-4f;

}  // namespace

void Rambo_0::Awake() {
    Rambo::Awake();
    // The base class pointer is aimed at this object's own tree, so code that goes through
    // skillTree sees what Init fills in next.
    skillTree = &skills;
    skills.Init(kRamboId);
}

void Rambo_0::Start() {
    Rambo::Start();
    framework::RegisterListener<EventID::ActiveReflectShield>(*this,
                                                              [this] { ActiveReflectShield(); });
    framework::RegisterListener<EventID::ActiveBomb>(*this, [this] { ActiveBomb(); });
    framework::RegisterListener<EventID::ActiveRage>(*this, [this] { ActiveRage(); });
}

// ---------------------------------------------------------------------------------------------
// Passive skills

void Rambo_0::CalculateBaseStatsIncrease() {
    Rambo::CalculateBaseStatsIncrease();
    // Without the asset there is nothing to take a percentage of. With 200 asset HP and a skill
    // value of 10 the adjustment is 20, whatever other bonuses have been added.
    if (!baseStats) return;
    // Shares of the character's asset values, not of the stats reached so far.
    if (const auto v = skills.increaseHP.LearnedValue())
        stats.AdjustStats(baseStats->HP() * *v / 100, StatsType::MaxHp);
    if (const auto v = skills.increaseSpeed.LearnedValue())
        stats.AdjustStats(baseStats->MoveSpeed() * *v / 100, StatsType::MoveSpeed);
}

AttackData Rambo_0::GetGunAttackData() {
    AttackData hit = Rambo::GetGunAttackData();
    // The base reports a picked-up gun as SpecialGun, so its hits take the special gun skill too.
    const BaseSkill& gunSkill = hit.weapon == WeaponType::NormalGun
                                    ? static_cast<const BaseSkill&>(skills.increaseNormalGunDamage)
                                    : skills.increaseSpecialGunDamage;
    hit.damage *= Factor(gunSkill);
    if (const auto v = skills.increaseDamageUnitMuchHP.LearnedValue())
        hit.debuffs.emplace_back(DebuffType::TakeMoreDamageWhenHighHP, 0, *v);
    return hit;
}

AttackData Rambo_0::GetMeleeWeaponAttackData() {
    AttackData hit = Rambo::GetMeleeWeaponAttackData();
    hit.damage *= Factor(skills.increaseMeleeWeaponDamage);
    return hit;
}

AttackData Rambo_0::GetGrenadeAttackData(const BaseGrenade& grenade) {
    AttackData hit = Rambo::GetGrenadeAttackData(grenade);
    if (const auto v = skills.grenadeStun.LearnedValue())
        hit.debuffs.emplace_back(DebuffType::Stun, *v, 0);
    return hit;
}

float Rambo_0::GetReviveImmortalDuration() const {
    // A learned value replaces the default duration; it is not added to it.
    return skills.increaseImmortalDuration.LearnedValue().value_or(defaultReviveImmortalTime);
}

void Rambo_0::RestoreHP(float value, bool isFromItemDrop) {
    if (!isFromItemDrop || !skills.bonusItemHealthValue.IsLearned()) {
        Rambo::RestoreHP(value, isFromItemDrop);
        return;
    }
    // The share is taken of the missing health, so the drop's own value is ignored and a pickup
    // heals more the worse the hero is hurt. The minimum takes over near full health.
    const float pickup =
        std::max((stats.MaxHp() - stats.HP()) * kHealthPickupShare, kHealthPickupMinimum);
    Rambo::RestoreHP(pickup * Factor(skills.bonusItemHealthValue), false);
}

engine::Routine Rambo_0::CoolDownGrenade(float cooldown) {
    // The value is a percent cut: a 10 s cooldown with a value of 20 becomes 8 s.
    if (const auto v = skills.decreaseCooldownGrenade.LearnedValue()) cooldown *= 1 - *v / 100;
    return Rambo::CoolDownGrenade(cooldown);
}

void Rambo_0::OnSurvivedHit() {
    if (HpPercent() > kLowHpPercent || !skills.recoverAtLowHP.IsLearned() || !isReadyRegen) return;
    // Cleared before the routine starts, so further hits at low health cannot start a second
    // regeneration beside it.
    isReadyRegen = false;
    StartRoutine(Regenerate(skills.recoverAtLowHP.value));
}

engine::Routine Rambo_0::Regenerate(float value) {
    // The amount is fixed once from the maximum health. A value of 4 heals 4% in each of the five
    // steps, 20% in all.
    const float amount = stats.MaxHp() * value / 100;
    for (int i = 0; i < kRegenHeals; ++i) {
        RestoreHP(amount, false);  // a dead hero is not healed; the count goes on
        co_await engine::Wait(1);
    }
    // Unlike the active skills, this cooldown starts after the effect: five seconds of heals and
    // the default 60 make 65 s before the skill is ready again.
    for (int t = 0; t < cooldownRegen; ++t) co_await engine::Wait(1);
    isReadyRegen = true;
}

void Rambo_0::OnVictoryPoseStarted() {
    if (const auto v = skills.bonusCoin.LearnedValue())
        framework::PostEvent<EventID::BonusCoinCollected>(*v);
    if (const auto v = skills.bonusExp.LearnedValue())
        framework::PostEvent<EventID::BonusExpWin>(*v);
}

void Rambo_0::Renew() {
    Rambo::Renew();
    isReflect = false;
    Show(effectRage, false);
    SetSkin(skinDefault);
}

// ---------------------------------------------------------------------------------------------
// Active skills: the effect and the cooldown start together, so the 60 s count from use.

engine::Routine Rambo_0::CoolDownSkill(bool Rambo_0::*ready, int seconds) {
    if (SkillHud* hud = SkillHud::Get()) hud->EnableSkill(false);
    for (int t = 0; t < seconds; ++t) {
        // The HUD is looked up anew after each wait, so the count goes on whether or not one
        // exists at that moment.
        if (SkillHud* hud = SkillHud::Get()) {
            // With 60 seconds, t = 15 gives a fraction of 0.25 and the text value 45.
            hud->SetCooldownSkill(static_cast<float>(t) / static_cast<float>(seconds));
            hud->SetTextCooldownSkill(static_cast<float>(seconds - t));
        }
        co_await engine::Wait(1);
    }
    if (SkillHud* hud = SkillHud::Get()) hud->EnableSkill(true);
    // The member pointer lets one routine serve all three active skills; the flag is raised only
    // after the last wait.
    this->*ready = true;
}

void Rambo_0::ActiveReflectShield() {
    if (!isReadyReflect || !skills.createReflectShield.IsLearned()) return;
    // The flag drops before either routine starts, so a repeated event cannot stack a second
    // shield on the first.
    isReadyReflect = false;
    spdlog::debug("Rambo_0: reflect shield for {}", skills.createReflectShield.value);
    StartRoutine(ReflectShield(skills.createReflectShield.value));
    StartRoutine(CoolDownSkill(&Rambo_0::isReadyReflect, cooldownReflect));
}

engine::Routine Rambo_0::ReflectShield(float value) {
    isReflect = true;
    isImmortal = true;
    RestartEffect(effectImmortal);
    // Only whole seconds count: a value of 5.7 shields for five waits.
    for (int t = 0; t < static_cast<int>(std::trunc(value)); ++t) co_await engine::Wait(1);
    isReflect = false;
    // A revive's immortality that outlasts the shield keeps the hero safe and its effect shown.
    if (IsImmortalBlinking()) co_return;
    isImmortal = false;
    Show(effectImmortal, false);
}

void Rambo_0::ActiveBomb() {
    if (!isReadyBomb || !skills.activeBomb.IsLearned()) return;
    isReadyBomb = false;
    spdlog::debug("Rambo_0: bomb rain for {}", skills.activeBomb.value);
    StartRoutine(BombRain(skills.activeBomb.value));
    StartRoutine(CoolDownSkill(&Rambo_0::isReadyBomb, cooldownBomb));
}

engine::Routine Rambo_0::BombRain(float value) {
    if (value > 0) PlaySound(soundBombRain);
    float remaining = value;
    // The bomb count rounds up: a value of 1 leaves 0.7, 0.4, 0.1 and then -0.2, which makes four
    // bombs.
    while (remaining > kBombRainTolerance) {
        remaining -= kBombStep;
        ReleaseBomb();
        co_await engine::Wait(bombInterval);
    }
}

void Rambo_0::ReleaseBomb() {
    const GameCameraView* view = GameCameraView::Get();
    if (!view) return;
    // The edges are read for each bomb, so the rain follows a camera that moves while it falls.
    const ViewEdges edges = view->Edges();
    auto* bomb =
        dynamic_cast<BaseBombSupport*>(SpawnBullet(framework::PoolKind::SkillBomb, bombTemplate));
    // A failed spawn or an object of another type costs only this one bomb; BombRain carries on
    // with the next.
    if (!bomb) return;
    const engine::Vec2 at{engine::Random::Range(edges.left.x, edges.right.x),
                          edges.top.y + kBombHeightAboveView};
    bomb->Active(at, engine::Random::Range(kBombDamageMin, kBombDamageMax), nullptr);
}

std::array<ModifierData, 3> Rambo_0::RageModifiers(float value) {
    // The modifiers take a fraction, so a skill value of 20 becomes 0.2 for all three stats.
    const float p = value / 100;
    return {ModifierData(StatsType::Damage, ModifierType::AddPercentBase, p),
            ModifierData(StatsType::AttackTimePerSecond, ModifierType::AddPercentBase, p),
            ModifierData(StatsType::CriticalRate, ModifierType::AddPercentBase, p)};
}

void Rambo_0::ActiveRage() {
    if (!isReadyRage || !skills.rage.IsLearned()) return;
    isReadyRage = false;
    spdlog::debug("Rambo_0: rage for {}", skills.rage.value);
    StartRoutine(Rage(skills.rage.value));
    StartRoutine(CoolDownSkill(&Rambo_0::isReadyRage, cooldownRage));
}

engine::Routine Rambo_0::Rage(float value) {
    isRage = true;
    Show(effectRage, false);
    RestartEffect(effectRage);
    SetSkin(skinRage);
    // Kept for the whole life of the routine, so the modifiers removed at the end are the ones
    // added here, even if the skill value changes meanwhile.
    const std::array<ModifierData, 3> modifiers = RageModifiers(value);
    for (const ModifierData& m : modifiers) AddModifier(m);
    ReloadStats();
    for (int t = 0; t < kRageSeconds; ++t) {
        // Death leaves the loop instead of the routine, so the cleanup below still runs. The test
        // comes once a second, so it can lag the death by up to that long.
        if (isDead) break;
        co_await engine::Wait(1);
    }
    isRage = false;
    Show(effectRage, false);
    SetSkin(skinDefault);
    for (const ModifierData& m : modifiers) RemoveModifier(m);
    ReloadStats();
}
