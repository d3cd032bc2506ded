#pragma once

#include <cstdint>
#include <memory>

#include "data/static/static_records.h"
#include "data/static/static_tables_base.h"
#include "data/stats/so_gun_stats.h"

// The gun table, "JSON/Static Data/static_gun_data": gun id -> record. Iterates normal guns by
// `index`, then special guns by `index` (file order among equals): the order the menus list.
class _StaticGunData : public StaticKeyedTable<int32_t, StaticGunData> {
  public:
    _StaticGunData() = default;
    // Puts the table in menu order.
    explicit _StaticGunData(const Items& fileOrder);

    // The gun's stats asset at a level, of the gun's own kind (SO_GunLaserStats for the laser,
    // ...); null when the id is unknown or the asset cannot be read.
    std::shared_ptr<const SO_GunStats> GetBaseStats(int32_t id, int32_t level) const;
    // Damage ticks per second for the laser, tesla and flame; shots per second otherwise.
    float GetFireRate(int32_t id, int32_t level) const;
    // Expected damage per second, as the upgrade screens rate it; 0 without stats.
    float GetBattlePower(int32_t id, int32_t level) const;

    static WeaponStatsGrade GetGradeDamage(float v);
    static WeaponStatsGrade GetGradeFireRate(float v);
    static WeaponStatsGrade GetGradeCritRate(float v);
    static WeaponStatsGrade GetGradeCritDamage(float v);
};
