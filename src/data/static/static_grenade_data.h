#pragma once

#include <cstdint>
#include <memory>

#include "data/static/static_records.h"
#include "data/static/static_tables_base.h"
#include "data/stats/so_grenade_stats.h"

// The grenade table, "JSON/Static Data/static_grenade_data": grenade id -> record.
class _StaticGrenadeData : public StaticKeyedTable<int32_t, StaticGrenadeData> {
  public:
    using StaticKeyedTable::StaticKeyedTable;

    // Null when the id is unknown or the asset cannot be read.
    std::shared_ptr<const SO_GrenadeStats> GetBaseStats(int32_t id, int32_t level) const;
    // Expected damage per second of cooldown; 0 without stats.
    float GetBattlePower(int32_t id, int32_t level) const;

    static WeaponStatsGrade GetGradeDamage(float v);
    static WeaponStatsGrade GetGradeRadius(float v);
    // Lower is better.
    static WeaponStatsGrade GetGradeCooldown(float v);
};
