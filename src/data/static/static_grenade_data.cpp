/*
 * Loads the stats asset of a grenade at a level, rates it as expected damage over cooldown, and
 * grades single values on fixed scales. GetBattlePower depends on GetBaseStats, so an unknown id
 * or a failed load ends as 0 there.
 */
#include "data/static/static_grenade_data.h"

#include "data/json_resource.h"
#include "data/static/weapon_rating.h"

namespace {

using weapon_rating::GradeScale;

constexpr GradeScale kDamage{{15, 25, 50, 100}};
constexpr GradeScale kRadius{{1, 2, 2.5f, 3}};
// These thresholds fall, and the flag is set, because a shorter cooldown earns the better grade.
constexpr GradeScale kCooldown{{4, 3, 1.5f, 0.5f}, true};

}  // namespace

std::shared_ptr<const SO_GrenadeStats> _StaticGrenadeData::GetBaseStats(int32_t id,
                                                                        int32_t level) const {
    const StaticGrenadeData* data = items_.Find(id);
    if (!data) return nullptr;
    return LoadDataAsset<SO_GrenadeStats>(weapon_rating::StatsAssetPath(data->statsPath, level));
}

float _StaticGrenadeData::GetBattlePower(int32_t id, int32_t level) const {
    const auto s = GetBaseStats(id, level);
    if (!s) return 0;
    // Critical hits are averaged into the damage first; an expected 100 with a 4 second cooldown
    // rates 25.
    return weapon_rating::Per(
        weapon_rating::ExpectedDamage(s->Damage(), s->CriticalRate(), s->CriticalDamageBonus()),
        s->Cooldown());
}

WeaponStatsGrade _StaticGrenadeData::GetGradeDamage(float v) {
    return weapon_rating::Grade(v, kDamage);
}
WeaponStatsGrade _StaticGrenadeData::GetGradeRadius(float v) {
    return weapon_rating::Grade(v, kRadius);
}
WeaponStatsGrade _StaticGrenadeData::GetGradeCooldown(float v) {
    return weapon_rating::Grade(v, kCooldown);
}
