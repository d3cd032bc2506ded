/*
 * Computes expected damage, guarded ratios and threshold grades for weapon stats, and builds the
 * asset path of a level.
 */
#include "data/static/weapon_rating.h"

#include "engine/text/format.h"

namespace weapon_rating {

float ExpectedDamage(float x, float critRatePercent, float critBonusPercent) {
    const float rate = critRatePercent / 100.0f;
    const float bonus = critBonusPercent / 100.0f + 1.0f;
    // With x = 100, a 20 percent rate and a 50 percent bonus this is 80 + 100 × 0.2 × 1.5 = 110.
    return x * (1.0f - rate) + x * rate * bonus;
}

float Per(float a, float b) {
    return b > 0 ? a / b : 0.0f;
}

WeaponStatsGrade Grade(float v, const GradeScale& scale) {
    // Walks down from the top threshold, so the first one met is the highest; index g stands for
    // enum value g + 1.
    for (int g = 3; g >= 0; --g) {
        const float t = scale.thresholds[static_cast<size_t>(g)];
        bool met = v >= t;
        if (scale.lowerIsBetter) {
            met = v <= t;
        } else if (scale.strictTop && g == 3) {
            met = v > t;
        }
        if (met) return static_cast<WeaponStatsGrade>(g + 1);
    }
    return WeaponStatsGrade::Grade_C;
}

std::string StatsAssetPath(const std::string& pattern, int level) {
    return engine::Format(pattern, level);
}

}  // namespace weapon_rating
