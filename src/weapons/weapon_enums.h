#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/util/enum_names.h"
#include "units/unit_enums.h"

// Selects the hero's idle, shoot and aim animations.
enum class GunType : int32_t { Pistol = 0, Rifle = 1 };
ENGINE_ENUM_NAMES(GunType, Pistol, Rifle);

// What an item drop carries. The gun kinds map to gun ids 100-108 in order (GunIdOf).
enum class ItemDropType : int32_t {
    Health = 0,
    Ammo = 1,
    Coin = 2,
    GunSpread = 3,
    GunRocketChaser = 4,
    GunFamas = 5,
    GunLaser = 6,
    GunSplit = 7,
    GunFireBall = 8,
    GunTesla = 9,
    GunKamePower = 10,
    GunFlame = 11,
};
ENGINE_ENUM_NAMES(ItemDropType, Health, Ammo, Coin, GunSpread, GunRocketChaser, GunFamas, GunLaser,
                  GunSplit, GunFireBall, GunTesla, GunKamePower, GunFlame);

// The gun id a gun drop carries (97 + value); none for health, ammunition and coins.
inline std::optional<int32_t> GunIdOf(ItemDropType type) {
    if (type < ItemDropType::GunSpread || type > ItemDropType::GunFlame) return std::nullopt;
    return 97 + static_cast<int32_t>(type);
}

// Selects the hero's swing animation.
enum class MeleeWeaponType : int32_t { Knife = 0, Pan = 1, Guitar = 2 };
ENGINE_ENUM_NAMES(MeleeWeaponType, Knife, Pan, Guitar);

enum class EquipmentOptionAdjust : int32_t { Percent = 0, Point = 1 };
ENGINE_ENUM_NAMES(EquipmentOptionAdjust, Percent, Point);

// A bonus a weapon template carries. Kept with the weapon for the menus; no weapon code applies
// it.
struct EquipmentOption {
    StatsType type = StatsType::Damage;
    EquipmentOptionAdjust adjustType = EquipmentOptionAdjust::Percent;
    float value = 0;
};
