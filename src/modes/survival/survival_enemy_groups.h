#pragma once

#include <array>
#include <functional>
#include <vector>

// The five enemy groups of the survival waves. Each unit of a wave draws a group by weight
// (50 %, 25 %, 10 %, 10 %, 5 %), then a kind of the group uniformly.
namespace SurvivalEnemyGroups {

inline constexpr int kGroupCount = 5;
// The upper end of each group's share of a draw in 1 … 1000.
inline constexpr std::array<int, kGroupCount> kDrawBounds = {500, 750, 850, 950, 1000};

using Groups = std::array<std::vector<int>, kGroupCount>;

// The groups as authored, every kind listed whether or not its template is built.
const Groups& Authored();
// The authored groups keeping only the kinds `isBuilt` accepts (those with a template).
Groups Available(const std::function<bool(int)>& isBuilt);
// The group index (0 … 4) of a draw in 1 … 1000.
int GroupOfDraw(int draw);

}  // namespace SurvivalEnemyGroups
