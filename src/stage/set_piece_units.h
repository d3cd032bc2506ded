#pragma once

#include "engine/core/math.h"

class BaseEnemy;

// How houses, bases and doors bring their enemies in.
namespace SetPieceUnits {

// An enemy of the kind that fades in as it appears, activated and registered; null when the
// kind has no template.
BaseEnemy* SpawnInvisible(int id, int level, engine::Vec2 position);
// Walks the enemy out of its door to `destination` (straight, at its asset move speed, immune,
// without physics or sensors); there, unless dead, it becomes an ordinary idle enemy.
void WalkOut(BaseEnemy& enemy, engine::Vec2 destination);

}  // namespace SetPieceUnits
