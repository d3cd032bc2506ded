#pragma once

class BaseUnit;
namespace engine {
class Collider2D;
}

// The enemy unit a collider belongs to (an enemy body part, a destructible obstacle, or any
// collider under an object tagged "Enemy"); null for anything else or without a unit registry.
BaseUnit* EnemyBehind(const engine::Collider2D& collider);
