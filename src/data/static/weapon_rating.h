#pragma once

#include <array>
#include <string>

#include "data/game_enums.h"

// Shared arithmetic of the weapon tables' battle power and stat grades.
namespace weapon_rating {

// Expected damage of a hit of x: x × (1 − R) + x × R × B with R = critRate / 100 and
// B = critBonus / 100 + 1 (both in percent).
float ExpectedDamage(float x, float critRatePercent, float critBonusPercent);

// a / b, or 0 when b is not positive: a stats asset with a zero interval or charge time rates
// at 0 instead of infinity.
float Per(float a, float b);

// The thresholds of Grade_B, Grade_A, Grade_S and Grade_SS for one stat.
struct GradeScale {
    std::array<float, 4> thresholds;
    bool lowerIsBetter = false;  // grades v <= threshold (a cooldown)
    bool strictTop = false;      // Grade_SS needs v > its threshold
};

// The highest grade whose threshold v meets, else Grade_C.
WeaponStatsGrade Grade(float v, const GradeScale& scale);

// The resource path of a stats asset: the pattern with "{0}" replaced by the level.
std::string StatsAssetPath(const std::string& pattern, int level);

}  // namespace weapon_rating
