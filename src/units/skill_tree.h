#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "data/game_enums.h"
#include "framework/event_dispatcher.h"

// One node of a character's skill tree: which static skill record it reads and the level the
// player has learnt. `value` is the record's value at that level, -1 when the skill is not
// learnt or its level is beyond the record's values. Effects read only learnt skills.
class BaseSkill {
  public:
    BaseSkill(SkillType type, int32_t id) : type(type), id(id) {}
    virtual ~BaseSkill() = default;
    BaseSkill(const BaseSkill&) = delete;
    BaseSkill& operator=(const BaseSkill&) = delete;

    SkillType type;
    int32_t id;
    int32_t level = 0;
    float value = -1;

    bool IsLearned() const { return level >= 1; }
    // The value when learnt, else nothing; a level past the table's values (-1) has no effect
    // rather than a negative one.
    std::optional<float> LearnedValue() const {
        return IsLearned() && value >= 0 ? std::optional<float>(value) : std::nullopt;
    }
    // What using the skill does; passive skills do nothing.
    virtual void Excute() {}
};

// An active skill: using it asks the character for its effect through the event bus.
template <framework::EventID Event>
class ActiveSkill : public BaseSkill {
  public:
    explicit ActiveSkill(int32_t id) : BaseSkill(SkillType::Active, id) {}
    void Excute() override { framework::PostEvent<Event>(); }
};

// The skills of character 0, one class per skill, ids as in the static skill table.
#define BRINDLE_PASSIVE_SKILL(Name, skillId)               \
    class Name final : public BaseSkill {                  \
      public:                                              \
        Name() : BaseSkill(SkillType::Passive, skillId) {} \
    }
#define BRINDLE_ACTIVE_SKILL(Name, skillId, eventId)                     \
    class Name final : public ActiveSkill<framework::EventID::eventId> { \
      public:                                                            \
        Name() : ActiveSkill(skillId) {}                                 \
    }

BRINDLE_PASSIVE_SKILL(S_IncreaseMeleeWeaponDamage, 0);
BRINDLE_PASSIVE_SKILL(S_IncreaseNormalGunDamage, 1);
BRINDLE_PASSIVE_SKILL(S_IncreaseSpecialGunDamage, 2);
BRINDLE_PASSIVE_SKILL(S_GrenadeStun, 3);
BRINDLE_PASSIVE_SKILL(S_IncreaseDamageToUnitMuchHP, 4);
BRINDLE_ACTIVE_SKILL(S_ActiveBomb, 5, ActiveBomb);
BRINDLE_PASSIVE_SKILL(S_IncreaseImmortalDuration, 6);
BRINDLE_PASSIVE_SKILL(S_IncreaseHP, 7);
BRINDLE_PASSIVE_SKILL(S_Evade, 8);
BRINDLE_PASSIVE_SKILL(S_ReduceTakenDamage, 9);
BRINDLE_PASSIVE_SKILL(S_RecoverAtLowHP, 10);
BRINDLE_ACTIVE_SKILL(S_CreateReflectShield, 11, ActiveReflectShield);
BRINDLE_PASSIVE_SKILL(S_BonusCoinCollect, 12);
BRINDLE_PASSIVE_SKILL(S_BonusExp, 13);
BRINDLE_PASSIVE_SKILL(S_IncreaseSpeed, 14);
BRINDLE_PASSIVE_SKILL(S_BonusItemHealthValue, 15);
BRINDLE_PASSIVE_SKILL(S_DecreaseCooldownGrenade, 16);
BRINDLE_ACTIVE_SKILL(S_Rage, 17, ActiveRage);

#undef BRINDLE_PASSIVE_SKILL
#undef BRINDLE_ACTIVE_SKILL

// A character's skills. `skills` lists every node; its order decides which learnt active skill
// is bound to the HUD's skill button (the first one).
class BaseSkillTree {
  public:
    virtual ~BaseSkillTree() = default;

    BaseSkill* activeSkill = nullptr;
    std::vector<BaseSkill*> skills;

    // Loads levels and values from the player's records and binds the active skill.
    void Init(int32_t ramboId);
    void SetSkillInfo(int32_t ramboId);
};

class SkillTreeRambo_0 final : public BaseSkillTree {
  public:
    SkillTreeRambo_0();

    S_IncreaseMeleeWeaponDamage increaseMeleeWeaponDamage;
    S_IncreaseNormalGunDamage increaseNormalGunDamage;
    S_IncreaseSpecialGunDamage increaseSpecialGunDamage;
    S_GrenadeStun grenadeStun;
    S_IncreaseDamageToUnitMuchHP increaseDamageUnitMuchHP;
    S_ActiveBomb activeBomb;
    S_IncreaseImmortalDuration increaseImmortalDuration;
    S_IncreaseHP increaseHP;
    S_Evade evade;
    S_ReduceTakenDamage reduceDamageTaken;
    S_RecoverAtLowHP recoverAtLowHP;
    S_CreateReflectShield createReflectShield;
    S_BonusCoinCollect bonusCoin;
    S_BonusExp bonusExp;
    S_IncreaseSpeed increaseSpeed;
    S_BonusItemHealthValue bonusItemHealthValue;
    S_DecreaseCooldownGrenade decreaseCooldownGrenade;
    S_Rage rage;
};
