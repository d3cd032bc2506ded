#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "framework/pooling_controller.h"
#include "weapons/weapon_enums.h"

// One row of the gun id table: the class that fires it, its stats asset and the pattern of one
// shot of an ordinary gun. Guns with projectiles of their own (the special guns) keep a row for
// their asset path; their pattern fields are unused.
struct GunInfo {
    int32_t id = 0;
    const char* className = "";
    const char* statsPath = "";                     // "{0}" = level
    const char* bulletTemplate = "";                // built when the bullet pool is empty
    std::optional<framework::PoolKind> bulletPool;  // none: the gun fires no pooled bullet
    GunType gunType = GunType::Rifle;
    bool jitter = false;               // bullets move along the fire point's up axis
    std::span<const float> fanAngles;  // degrees per bullet of one shot; empty: one bullet at 0
    bool crossBurst = false;           // releases the cross burst (else it only spends rounds)
    float shakeAmount = 0, shakeSeconds = 0;  // camera shake of each shot
};

// The row of a gun id, or null for an id without one.
const GunInfo* FindGunInfo(int32_t id);
std::span<const GunInfo> GunInfos();
// The gun's stats asset path at a level; empty for an unknown id.
std::string GunStatsPath(int32_t id, int level);

// "{0}" in a per-level asset pattern replaced by the level.
std::string LevelAssetPath(std::string_view pattern, int level);

// Asset patterns of the other weapons.
inline constexpr const char* kGrenadeStatsPath =
    "Scriptable Object/Grenade/Grenade Base/grenade_base_lv{0}";
