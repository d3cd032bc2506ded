#pragma once

#include <map>

// The numbers of a survival run: wave sizes and levels, the release thirds, kill scores and the
// wave bonuses. "Nearest integer" rounds a half to the even neighbour.
namespace SurvivalRules {

inline constexpr int kMaxLevel = 20;
inline constexpr int kFullTimeBonusSeconds = 60;
inline constexpr int kTimeBonusPerSecond = 3;
// The seconds into a wave at which its three packs are released.
inline constexpr int kPackSeconds[3] = {1, 10, 20};

struct Range {
    int min = 0, max = 0;
};

// Units of wave n: from n + 9 to the nearest integer to 1.2 × (n + 9).
Range WaveUnits(int wave);
// Levels of wave n: min clamp(n / 2, 1, 20), max clamp(min + 1, 1, 20).
Range WaveLevels(int wave);

// The three packs of a wave of `units`: the first two the nearest integer to a third, the
// last the rest.
struct Thirds {
    int first = 0, second = 0, third = 0;
};
Thirds PackSizes(int units);

// The nearest integer to level × 0.5 × base; an id the table lacks scores 0.
int UnitScore(const std::map<int, int>& table, int id, int level);
// 3 points for each second of the first minute left unused.
int TimeBonus(int secondsIntoWave);

}  // namespace SurvivalRules
