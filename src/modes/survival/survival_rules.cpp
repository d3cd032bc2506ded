/*
 * Stateless arithmetic for the survival waves and scores: a wave, a unit count or the elapsed
 * seconds go in and plain numbers come out.
 */
#include "modes/survival/survival_rules.h"

#include <algorithm>
#include <cmath>

namespace SurvivalRules {

namespace {

int Nearest(double value) {
    return static_cast<int>(std::nearbyint(value));  // the default rounding: half to even
}

}  // namespace

Range WaveUnits(int wave) {
    const int base = wave + 9;
    return {base, Nearest(1.2 * base)};
}

Range WaveLevels(int wave) {
    const int min = std::clamp(wave / 2, 1, kMaxLevel);
    return {min, std::clamp(min + 1, 1, kMaxLevel)};
}

Thirds PackSizes(int units) {
    // The last pack absorbs the rounding: 10 units split 3, 3, 4 and 11 split 4, 4, 3, while 2
    // units give 1, 1, 0.
    const int third = Nearest(units / 3.0);
    return {third, third, units - 2 * third};
}

int UnitScore(const std::map<int, int>& table, int id, int level) {
    const auto it = table.find(id);
    const int base = it == table.end() ? 0 : it->second;
    return Nearest(level * 0.5 * base);
}

int TimeBonus(int secondsIntoWave) {
    return kTimeBonusPerSecond *
           std::clamp(kFullTimeBonusSeconds - secondsIntoWave, 0, kFullTimeBonusSeconds);
}

}  // namespace SurvivalRules
