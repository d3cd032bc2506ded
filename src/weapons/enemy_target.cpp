/*
 * Maps a collider to its enemy unit by checking tags first and then asking the unit registry.
 */
#include "weapons/enemy_target.h"

#include "engine/physics/collider_2d.h"
#include "framework/static_value.h"
#include "units/unit_registry.h"

namespace SV = framework::StaticValue;

BaseUnit* EnemyBehind(const engine::Collider2D& collider) {
    const UnitRegistry* units = UnitRegistry::TryInstance();
    if (!units) return nullptr;
    const engine::GameObject& object = collider.gameObject();
    // These two tags count on the collider's own object whatever its root is; other colliders need
    // a root tagged as an enemy.
    const bool ownUnit = object.CompareTag(SV::TAG_ENEMY_BODY_PART) ||
                         object.CompareTag(SV::TAG_DESTRUCTIBLE_OBSTACLE);
    if (!ownUnit && !collider.transform().Root().gameObject().CompareTag(SV::TAG_ENEMY))
        return nullptr;
    return units->GetUnit(collider);
}
