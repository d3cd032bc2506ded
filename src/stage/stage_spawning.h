#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

class BaseEnemy;
struct UnitDieData;

// The rules the stage's spawning set pieces share.
namespace StageSpawning {

bool IsCampaign();
// The current stage's enemy level at the current difficulty.
int StageEnemyLevel();
// In campaign mode, +2 at Hard and +7 at Crazy, within 1..20; unchanged otherwise.
int LevelForDifficulty(int levelInNormal);
// round-half-even(stage coin drop × 0.1 / totalUnits): the coins each unit of a house or base
// carries; 0 outside campaign mode or for no units.
int BountyPerUnit(int totalUnits);
// An activated enemy of the kind at a level and position, registered with the game
// controller; null when the kind has no template. With `fadeIn` it fades in as it appears (how
// houses, bases and doors bring their enemies in).
BaseEnemy* SpawnEnemy(int id, int level, engine::Vec2 position, bool fadeIn = false);
// Forgets the unit whose death `data` reports; false when it is none of `units`.
bool ForgetDeadUnit(std::vector<engine::Ref<BaseEnemy>>& units, const UnitDieData& data);

}  // namespace StageSpawning
