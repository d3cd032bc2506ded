#pragma once

#include <array>
#include <optional>
#include <string>

#include "units/rambo.h"
#include "units/skill_tree.h"

// Character 0, the first playable hero, with its skill tree. The passive skills act in the
// hero's stat rebuild, the hits it builds, the damage it takes, health pickups, the grenade
// cooldown and the end of a won stage; the three active skills (reflect shield, bomb rain, rage)
// each run their effect and a 60 s cooldown that starts with it.
class Rambo_0 : public Rambo {
  public:
    static constexpr int kRamboId = 0;
    static constexpr int kSkillCooldown = 60;  // whole seconds, for every active skill
    static constexpr int kRageSeconds = 15;
    static constexpr int kRegenHeals = 5;     // one a second
    static constexpr float kBombStep = 0.3f;  // of the skill value per bomb
    static constexpr float kBombHeightAboveView = 1.5f;
    static constexpr float kBombDamageMin = 50, kBombDamageMax = 80;

    SkillTreeRambo_0 skills;

    engine::Ref<engine::GameObject> effectRage;  // the aura shown while rage lasts
    std::string skinDefault = "default";
    std::string skinRage = "rage";
    std::string bombTemplate = "Bullet/bomb_support_skill";  // built when the bomb pool has none
    bool isReadyRegen = true, isReadyReflect = true, isReadyBomb = true, isReadyRage = true;
    int cooldownRegen = kSkillCooldown, cooldownReflect = kSkillCooldown,
        cooldownBomb = kSkillCooldown, cooldownRage = kSkillCooldown;
    bool isReflect = false;
    bool isRage = false;
    float bombInterval = 0.05f;
    std::string soundBombRain;  // the whistle of the falling bombs

    void Awake() override;
    void Start() override;
    void CalculateBaseStatsIncrease() override;
    AttackData GetGunAttackData() override;
    AttackData GetMeleeWeaponAttackData() override;
    AttackData GetGrenadeAttackData(const BaseGrenade& grenade) override;
    float GetReviveImmortalDuration() const override;
    void RestoreHP(float value, bool isFromItemDrop) override;
    void Renew() override;

    // The handlers of the active skills' events; each does nothing while its skill cools down.
    void ActiveReflectShield();
    void ActiveBomb();
    void ActiveRage();

    // The modifiers rage adds for a skill value.
    static std::array<ModifierData, 3> RageModifiers(float value);

  protected:
    engine::Routine CoolDownGrenade(float cooldown) override;
    bool IsReflectShieldUp() const override { return isReflect; }
    std::optional<float> EvadeSkillValue() const override { return skills.evade.LearnedValue(); }
    std::optional<float> DamageReductionSkillValue() const override {
        return skills.reduceDamageTaken.LearnedValue();
    }
    void OnSurvivedHit() override;
    void OnVictoryPoseStarted() override;

  private:
    engine::Routine CoolDownSkill(bool Rambo_0::*ready, int seconds);
    engine::Routine ReflectShield(float value);
    engine::Routine BombRain(float value);
    engine::Routine Rage(float value);
    engine::Routine Regenerate(float value);
    void ReleaseBomb();
};
