#pragma once

#include <cstdint>

#include "engine/util/enum_names.h"

// The unit core's enumerations; stored and compared as their integer values.

enum class StatsType : int32_t {
    Damage = 0,
    Hp = 1,
    MaxHp = 2,
    MoveSpeed = 3,
    AttackTimePerSecond = 4,
    CriticalRate = 5,
    CriticalDamageBonus = 6,
};
ENGINE_ENUM_NAMES(StatsType, Damage, Hp, MaxHp, MoveSpeed, AttackTimePerSecond, CriticalRate,
                  CriticalDamageBonus);

enum class ModifierType : int32_t { AddPoint = 0, AddPercentBase = 1 };
ENGINE_ENUM_NAMES(ModifierType, AddPoint, AddPercentBase);

// Only Stun, TakeMoreDamageWhenHighHP and Reflect have an effect; the others are kept as values.
enum class DebuffType : int32_t {
    None = 0,
    Stun = 1,
    Freeze = 2,
    Knockback = 3,
    Burn = 4,
    Electric = 5,
    TakeMoreDamageWhenHighHP = 6,
    Reflect = 7,
};
ENGINE_ENUM_NAMES(DebuffType, None, Stun, Freeze, Knockback, Burn, Electric,
                  TakeMoreDamageWhenHighHP, Reflect);

// Which weapon class produced a hit.
enum class WeaponType : int32_t {
    None = 0,
    NormalGun = 1,
    SpecialGun = 2,
    MeleeWeapon = 3,
    Grenade = 4,
    DropGun = 5,
};
ENGINE_ENUM_NAMES(WeaponType, None, NormalGun, SpecialGun, MeleeWeapon, Grenade, DropGun);
