#pragma once

#include <string>
#include <vector>

#include "units/attack_data.h"
#include "weapons/base_equipment.h"

// A weapon with numbers: damage, attacks per second and critical figures copied from its stats
// asset, and the sounds of an attack.
class BaseWeapon : public BaseEquipment {
  public:
    std::vector<std::string> attackSounds;  // sound names; one picked at random per attack
    float damage = 0;
    float attackTimePerSecond = 0;
    float criticalRate = 0;         // percent
    float criticalDamageBonus = 0;  // percent

    // Init(level), then adds the weapon's numbers to the unit's stats.
    void ApplyOptions(BaseUnit& unit) override;
    virtual void Attack(const AttackData& attackData) = 0;
    // A random attack sound through the game's sound player; nothing without sounds.
    virtual void PlaySoundAttack();

  protected:
    // A random one of attackSounds, or null.
    const std::string* PickAttackSound() const;
};
