#pragma once

#include "engine/core/component.h"

// A knife carried by an enemy: only a picture riding the enemy's hand bone. The blow itself is
// the enemy's own hit, delivered on its swing event.
class BaseMeleeWeaponEnemy : public engine::Component {};
