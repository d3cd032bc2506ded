/*
 * Turns a character's learnt levels and the static skill table into the level and value of each
 * node, then reports the outcome to the HUD button. Init clears the bound skill and hands over to
 * SetSkillInfo, which loads, binds and updates the HUD in that order. The concrete tree's
 * constructor supplies the node list for this.
 */
#include "units/skill_tree.h"

#include "data/game_data.h"
#include "units/skill_services.h"

void BaseSkillTree::Init(int32_t ramboId) {
    // SetSkillInfo binds only while this is null, so without the reset an earlier binding would
    // stay.
    activeSkill = nullptr;
    SetSkillInfo(ramboId);
}

void BaseSkillTree::SetSkillInfo(int32_t ramboId) {
    // A character without a skill map, or a skill missing from it, has that skill at level 0.
    const PlayerRamboSkillData* progress =
        GameData::playerRamboSkills ? GameData::playerRamboSkills->GetRamboSkillProgress(ramboId)
                                    : nullptr;
    for (BaseSkill* skill : skills) {
        std::optional<StaticRamboSkillData> record;
        if (GameData::staticRamboSkillData)
            record = GameData::staticRamboSkillData->GetData(skill->id);
        skill->level = progress ? progress->GetSkillLevel(skill->id) : 0;
        const auto count = record ? static_cast<int32_t>(record->values.size()) : 0;
        // Levels count from 1, values from 0: with three values, level 3 reads index 2, while
        // levels 0 and 4 give -1.
        skill->value = skill->level >= 1 && skill->level <= count
                           ? record->values[static_cast<size_t>(skill->level - 1)]
                           : -1.0f;
        if (skill->IsLearned() && skill->type == SkillType::Active && !activeSkill)
            activeSkill = skill;
    }
    SkillHud* hud = SkillHud::Get();
    if (!hud) return;
    if (activeSkill) {
        hud->SetSkillIcon(activeSkill->id);
        hud->EnableSkill(true);
    } else {
        hud->ShowNoSkill();
    }
}

SkillTreeRambo_0::SkillTreeRambo_0() {
    // Points at the tree's own members. The bomb, the shield and rage are the active skills, tried
    // for binding in that order.
    skills = {&increaseMeleeWeaponDamage,
              &increaseNormalGunDamage,
              &increaseSpecialGunDamage,
              &grenadeStun,
              &increaseDamageUnitMuchHP,
              &activeBomb,
              &increaseImmortalDuration,
              &increaseHP,
              &evade,
              &reduceDamageTaken,
              &recoverAtLowHP,
              &createReflectShield,
              &bonusCoin,
              &bonusExp,
              &increaseSpeed,
              &bonusItemHealthValue,
              &decreaseCooldownGrenade,
              &rage};
}
