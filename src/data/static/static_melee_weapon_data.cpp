/*
 * Loads the stats asset of a melee weapon at a level, rates it as expected damage times attacks
 * per second, and grades single values. The grade methods are static and work without a loaded
 * table.
 */
#include "data/static/static_melee_weapon_data.h"

#include "data/json_resource.h"
#include "data/static/weapon_rating.h"

namespace {

using weapon_rating::GradeScale;

// Melee weapons have scales of their own: a damage of 40 equals the top gun threshold but lies
// between the first two here.
constexpr GradeScale kDamage{{30, 50, 70, 100}};
constexpr GradeScale kAttackSpeed{{0.25f, 0.5f, 1, 2}};
constexpr GradeScale kCritRate{{5, 15, 35, 50}};
constexpr GradeScale kCritDamage{{50, 60, 80, 100}, false, true};

}  // namespace

std::shared_ptr<const SO_MeleeWeaponStats> _StaticMeleeWeaponData::GetBaseStats(
    int32_t id, int32_t level) const {
    const StaticMeleeWeaponData* data = items_.Find(id);
    if (!data) return nullptr;
    return LoadDataAsset<SO_MeleeWeaponStats>(
        weapon_rating::StatsAssetPath(data->statsPath, level));
}

float _StaticMeleeWeaponData::GetBattlePower(int32_t id, int32_t level) const {
    const auto s = GetBaseStats(id, level);
    if (!s) return 0;
    // The speed is already a rate, so it multiplies: an expected 50 at 2 attacks per second gives
    // 100.
    return weapon_rating::ExpectedDamage(s->Damage(), s->CriticalRate(), s->CriticalDamageBonus()) *
           s->AttackTimePerSecond();
}

WeaponStatsGrade _StaticMeleeWeaponData::GetGradeDamage(float v) {
    return weapon_rating::Grade(v, kDamage);
}
WeaponStatsGrade _StaticMeleeWeaponData::GetGradeAttackSpeed(float v) {
    return weapon_rating::Grade(v, kAttackSpeed);
}
WeaponStatsGrade _StaticMeleeWeaponData::GetGradeCritRate(float v) {
    return weapon_rating::Grade(v, kCritRate);
}
WeaponStatsGrade _StaticMeleeWeaponData::GetGradeCritDamage(float v) {
    return weapon_rating::Grade(v, kCritDamage);
}
