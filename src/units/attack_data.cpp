/*
 * Fills in a hit from its parts; the debuff list is taken by value and moved in, so a temporary
 * list is not copied.
 */
#include "units/attack_data.h"

#include "units/base_unit.h"

AttackData::AttackData(BaseUnit* attacker_, float damage_, float radiusDealDamage_,
                       bool isCritical_, WeaponType weapon_, int weaponId_,
                       std::vector<DebuffData> debuffs_)
    : attacker(attacker_),
      weapon(weapon_),
      debuffs(std::move(debuffs_)),
      damage(damage_),
      radiusDealDamage(radiusDealDamage_),
      isCritical(isCritical_),
      weaponId(weaponId_) {}
