#pragma once

#include <cstdint>
#include <memory>

#include "data/static/static_records.h"
#include "data/static/static_tables_base.h"
#include "data/stats/so_melee_weapon_stats.h"

// The melee weapon table, "JSON/Static Data/static_melee_weapon_data": weapon id -> record.
class _StaticMeleeWeaponData : public StaticKeyedTable<int32_t, StaticMeleeWeaponData> {
  public:
    using StaticKeyedTable::StaticKeyedTable;

    // Null when the id is unknown or the asset cannot be read.
    std::shared_ptr<const SO_MeleeWeaponStats> GetBaseStats(int32_t id, int32_t level) const;
    // Expected damage per second; 0 without stats.
    float GetBattlePower(int32_t id, int32_t level) const;

    static WeaponStatsGrade GetGradeDamage(float v);
    static WeaponStatsGrade GetGradeAttackSpeed(float v);
    static WeaponStatsGrade GetGradeCritRate(float v);
    static WeaponStatsGrade GetGradeCritDamage(float v);
};
