#pragma once

#include "engine/core/math.h"

class BaseEnemy;

// How houses bring their enemies out of the door.
namespace SetPieceUnits {

// Walks the enemy out of its door to `destination` (straight, at its asset move speed, immune,
// without physics or sensors); there, unless dead, it becomes an ordinary idle enemy.
void WalkOut(BaseEnemy& enemy, engine::Vec2 destination);

}  // namespace SetPieceUnits
