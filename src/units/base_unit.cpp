/*
 * Shared life cycle of a combat unit: activation loads and resets its stats, hits lower them, and
 * reaching zero hit points kills it. There are two intakes. The enemy-side one applies debuffs and
 * posts UnitDie after Die; the hero-side one tries blocking and evasion first, then lets hooks
 * handle survival or death. Both refuse a unit already dead, so isDead must be set by Die and is
 * cleared by Renew. Feedback texts, sounds and physics are optional, and their absence is skipped
 * quietly.
 */
#include "units/base_unit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/routine/routine.h"
#include "engine/util/random.h"
#include "framework/event_dispatcher.h"
#include "framework/sound_manager.h"
#include "framework/static_value.h"
#include "units/unit_services.h"

namespace {

constexpr engine::Color kCyan{0, 1, 1, 1};
constexpr engine::Color kYellow{1, 0.92f, 0.016f, 1};
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr engine::Color kRed{1, 0, 0, 1};

// The number shown for an amount of hit points: ten times it, to the nearest integer (ties to
// even).
std::string DamageNumber(float damage) {
    // 12.34 hit points show as 123, and 1.25 shows as 12 because 12.5 rounds to the even side.
    return std::to_string(static_cast<long long>(std::nearbyint(damage * 10.0)));
}

// Both parameters are taken by value so that they live in the routine while it waits; a reference
// could outlive the caller's object.
engine::Routine WaitThenCall(std::function<void()> callback, float wait) {
    co_await engine::Wait(wait);
    callback();
}

bool AttackerIsGoneOrDead(const AttackData& attackData) {
    const BaseUnit* attacker = attackData.attacker.Get();
    return !attacker || attacker->isDead;
}

}  // namespace

float BaseUnit::HpPercent() const {
    // Written as a negated test so that a NaN maximum also yields 0 and nothing is divided by
    // zero.
    if (!(stats.maxHp > 0)) return 0;
    return std::clamp(stats.hp / stats.maxHp, 0.0f, 1.0f);
}

bool BaseUnit::IsEnemy() const {
    return transform().Root().gameObject().CompareTag(framework::StaticValue::TAG_ENEMY);
}

engine::Vec2 BaseUnit::BodyCenterPoint() const {
    if (const engine::GameObject* c = bodyCenterPoint.Get()) return c->transform().Position();
    return transform().Position();
}

void BaseUnit::Awake() {
    rigid_ = engine::Ref<engine::Rigidbody2D>(GetComponent<engine::Rigidbody2D>());
    if (const engine::GameObject* bar = healthBar.Get())
        healthBarSizeX = bar->transform().LocalScale().x;
}

void BaseUnit::StopMoving() {
    if (engine::Rigidbody2D* r = Rigid()) {
        r->SetVelocity({0, 0});
        r->SetAngularVelocity(0);
    }
}

void BaseUnit::Die() {
    isDead = true;
    PlaySoundDie();
}

void BaseUnit::FallOutOfWorld() {
    if (isDead) return;
    // Writes the zero directly instead of passing through an intake, which is why no block or
    // evade roll can interfere.
    stats.SetStats(0, StatsType::Hp);
    UpdateHealthBar(false);
    Die();
}

void BaseUnit::ApplyDebuffs(AttackData& attackData) {
    for (const DebuffData& debuff : attackData.debuffs) {
        switch (debuff.type) {
            case DebuffType::Stun:
                GetStun(debuff.duration);
                break;
            case DebuffType::TakeMoreDamageWhenHighHP:
                // Health is read before this hit is subtracted. At half health or more, 40 damage
                // with a debuff of 50 becomes 60.
                if (HpPercent() >= kHealthyHpPercent) attackData.damage *= 1 + debuff.damage / 100;
                break;
            case DebuffType::Reflect:
                // The zeroed damage makes TakeDamage skip the effect, the number and the
                // subtraction. Other units keep the damage and only show the text.
                if (IsFinalBoss())
                    attackData.damage = 0;
                else
                    ShowTextAtBody("REFLECT", kCyan);
                break;
            default:
                break;
        }
    }
}

void BaseUnit::PlaySound(const std::string& clip) {
    engine::AudioSource* source = audioSource.Get();
    framework::SoundManager* sounds = framework::SoundManager::Instance();
    if (!source || !sounds) return;
    if (engine::AudioClipPtr c = sounds->GetAudioClip(clip)) source->PlayOneShot(c);
}

void BaseUnit::PlaySoundDie() {
    // Pick needs at least one clip to choose from.
    if (soundDie.empty()) return;
    const std::string& clip = engine::Random::Pick(soundDie);
    if (audioSource)
        PlaySound(clip);
    else if (framework::SoundManager* sounds = framework::SoundManager::Instance())
        sounds->PlaySfx(clip);
}

void BaseUnit::ShowTextDamageTaken(const AttackData& attackData) {
    const engine::GameObject* point = showDamagePoint.Get();
    CombatFeedback* feedback = CombatFeedback::Get();
    if (!point || !feedback) return;
    // The random offset keeps the numbers of successive hits from landing exactly on top of each
    // other.
    const engine::Vec2 offset{engine::Random::Range(-0.5f, 0.5f),
                              engine::Random::Range(0.0f, 0.5f)};
    feedback->SpawnTextDamageTMP(attackData, point->transform().Position() + offset);
}

void BaseUnit::ShowTextDamageTaken(float damage) {
    const engine::GameObject* point = showDamagePoint.Get();
    CombatFeedback* feedback = CombatFeedback::Get();
    if (!point || !feedback) return;
    const engine::Vec2 offset{engine::Random::Range(-0.25f, 0.25f),
                              engine::Random::Range(0.0f, 0.5f)};
    feedback->SpawnTextTMP(DamageNumber(damage), point->transform().Position() + offset, kRed,
                           kFeedbackTextSize);
}

void BaseUnit::AddModifier(const ModifierData& modifier) {
    modifiers_.push_back(modifier);
}

void BaseUnit::RemoveModifier(const ModifierData& modifier) {
    // Only one match goes, so a modifier added twice must be removed twice.
    if (auto it = std::find(modifiers_.begin(), modifiers_.end(), modifier); it != modifiers_.end())
        modifiers_.erase(it);
}

// Works on the live stats, so a second call without resetting them first stacks the modifiers
// again.
void BaseUnit::ApplyModifier() {
    const SO_BaseUnitStats none;
    const SO_BaseUnitStats& asset = stats.baseStats ? *stats.baseStats : none;
    for (const ModifierData& m : modifiers_) {
        // Current hit points are left out; modifiers can raise the maximum but do not heal.
        if (m.stats == StatsType::Hp) continue;
        float amount = m.value;
        if (m.type == ModifierType::AddPercentBase) {
            // Shares of the maximum hit points and the move speed are of the asset value;
            // the others compound on the value reached so far.
            const float base = m.stats == StatsType::MaxHp       ? asset.HP()
                               : m.stats == StatsType::MoveSpeed ? asset.MoveSpeed()
                                                                 : stats.Get(m.stats);
            amount = base * m.value;
        }
        stats.AdjustStats(amount, m.stats);
    }
}

void BaseUnit::TakeDamage(AttackData attackData) {
    if (isImmortal || isDead || AttackerIsGoneOrDead(attackData)) return;
    if (attackData.isCritical) {
        if (CombatFeedback* feedback = CombatFeedback::Get())
            feedback->SpawnTextCRIT(BodyCenterPoint() + engine::Vec2{0, 1});
        framework::PostEvent<framework::EventID::GetCriticalHit>();
    }
    // Must come before the damage test, because debuffs may raise the damage or cancel it.
    ApplyDebuffs(attackData);
    if (attackData.damage > 0) {
        EffectTakeDamage();
        ShowTextDamageTaken(attackData);
        stats.AdjustStats(-attackData.damage, StatsType::Hp);
    }
    UpdateHealthBar(true);
    if (stats.hp <= 0) {
        // Die comes first so that UnitDie listeners already see the unit as dead. The hit is moved
        // out last, as nothing here reads it afterwards.
        Die();
        PostUnitDie(std::move(attackData));
    }
}

// A bare amount has no attacker to check, no critical feedback and no debuffs.
void BaseUnit::TakeDamage(float damage) {
    if (isImmortal || isDead) return;
    if (damage > 0) {
        EffectTakeDamage();
        ShowTextDamageTaken(damage);
        stats.AdjustStats(-damage, StatsType::Hp);
    }
    UpdateHealthBar(true);
    if (stats.hp <= 0) {
        Die();
        PostUnitDie(std::nullopt);
    }
}

void BaseUnit::TakeDamageAsHero(AttackData attackData) {
    if (isDead || AttackerIsGoneOrDead(attackData)) return;
    if (isImmortal) {
        ShowTextAtBody("BLOCK", kYellow);
        if (IsReflectShieldUp()) {
            // A blocked hit of 40 sends back 6. The Reflect debuff marks it so that the attacker's
            // own intake can tell it from an ordinary hit.
            const float reflected = attackData.damage * kReflectShare;
            attackData.attacker->TakeDamage(
                AttackData(this, reflected, 0, false, WeaponType::NormalGun, -1,
                           {DebuffData(DebuffType::Reflect, 0, reflected)}));
        }
        return;
    }
    // Without the skill no roll is made. A value of 20 evades on rolls 1 to 20, so 0 never evades
    // and 100 always does.
    if (const auto evade = EvadeSkillValue();
        evade && engine::Random::RangeInclusive(1, 100) <= *evade) {
        ShowTextAtBody("EVADE", kGrey);
        return;
    }
    // Only hits with an attacker ask for the low-health check; the bare-amount version passes
    // false.
    TakeHeroDamage(attackData.damage, true);
    if (stats.hp > 0) {
        OnSurvivedHit();
        return;
    }
    Die();
    OnKilledBy(attackData);
}

void BaseUnit::TakeDamageAsHero(float damage) {
    if (isDead) return;
    if (isImmortal) {
        ShowTextAtBody("BLOCK", kYellow);
        return;
    }
    if (const auto evade = EvadeSkillValue();
        evade && engine::Random::RangeInclusive(1, 100) <= *evade) {
        ShowTextAtBody("EVADE", kGrey);
        return;
    }
    TakeHeroDamage(damage, false);
    if (stats.hp > 0)
        OnSurvivedHit();
    else
        Die();
}

void BaseUnit::TakeHeroDamage(float damage, bool checkLowHealth) {
    if (const auto reduction = DamageReductionSkillValue())
        damage -= damage * std::clamp(*reduction / 100, 0.0f, 1.0f);
    EffectTakeDamage();
    ShowTextDamageTaken(damage);
    stats.AdjustStats(-damage, StatsType::Hp);
    UpdateHealthBar(false);
    // Runs on each checked hit that leaves the share under 0.2, the killing one included, and
    // before the caller tests for death.
    if (checkLowHealth && HpPercent() < kLowHpPercent) OnLowHealth();
}

void BaseUnit::Renew() {
    isDead = isStun = isKnockBack = false;
    // The asset must be chosen before Init copies from it. The modifiers stay listed but are not
    // applied here.
    LoadStatsAsset();
    stats.Init(baseStats);
}

void BaseUnit::AddForce(engine::Vec2 direction, float force, engine::ForceMode2D mode) {
    if (engine::Rigidbody2D* r = Rigid()) r->AddForce(direction * force, mode);
}

void BaseUnit::Active(int id_, int level_, engine::Vec2 position) {
    // Id and level go first because Renew picks the stats asset by them; the object is switched on
    // last, with position and stats ready.
    id = id_;
    level = level_;
    transform().SetPosition(position);
    Renew();
    SetEnabled(true);
    gameObject().SetActive(true);
}

void BaseUnit::Deactive() {
    // Drops pending DelayAction callbacks too. The object itself is not switched off here.
    StopAllRoutines();
    CancelInvoke();
}

void BaseUnit::ActiveHealthBar(bool isActive) {
    const engine::GameObject* bar = healthBar.Get();
    if (!bar) return;
    if (engine::Transform* parent = bar->transform().Parent())
        parent->gameObject().SetActive(isActive);
}

AttackData BaseUnit::GetCurentAttackData() {
    return AttackData(this, stats.damage, 0, false, WeaponType::NormalGun, -1);
}

bool BaseUnit::IsOutOfScreen() const {
    const GameCameraView* view = GameCameraView::Get();
    // With no camera view a unit counts as on screen.
    if (!view) return false;
    const ViewEdges e = view->Edges();
    const engine::Vec2 p = transform().Position();
    // The margin lets a unit go half a unit past an edge: with the left edge at -10 it is out
    // below -10.5.
    return p.x < e.left.x - kOutOfScreenMargin || p.x > e.right.x + kOutOfScreenMargin ||
           p.y < e.bottom.y - kOutOfScreenMargin || p.y > e.top.y + kOutOfScreenMargin;
}

engine::RoutineHandle BaseUnit::DelayAction(std::function<void()> callback, float wait) {
    return StartRoutine(WaitThenCall(std::move(callback), wait));
}

void BaseUnit::ShowTextAtBody(const std::string& text, engine::Color color, float dy) const {
    if (CombatFeedback* feedback = CombatFeedback::Get())
        feedback->SpawnTextTMP(text, BodyCenterPoint() + engine::Vec2{0, dy}, color,
                               kFeedbackTextSize);
}

void BaseUnit::PostUnitDie(std::optional<AttackData> attackData) {
    framework::PostEvent<framework::EventID::UnitDie>(
        UnitDieData{engine::Ref<BaseUnit>(this), std::move(attackData)});
}
