#pragma once

#include <string>

#include "engine/core/template_registry.h"

class BaseEnemy;

// Enemy kind ids (the survival wave values; campaign spawn records carry the same ids).
namespace EnemyId {
inline constexpr int Rifle = 0;
inline constexpr int General = 1;
inline constexpr int Grenade = 2;
inline constexpr int Knife = 3;
inline constexpr int Parachutist = 7;
inline constexpr int Bazooka = 11;
}  // namespace EnemyId

// The template path of an enemy kind: "Enemy/enemy_{id}".
std::string EnemyTemplatePath(int id);

// An idle enemy of the kind, ready for Active(...): one stored in the kind's pool, or a fresh
// copy of its template under the pool group; a boss is always a fresh copy. Null for an id without
// a template. The caller activates it and registers it with the UnitRegistry.
BaseEnemy* GetEnemyFromPool(int id);

// Registers the template of every enemy kind and boss built so far ("Enemy/enemy_{id}").
void RegisterEnemyTemplates(engine::TemplateRegistry& templates);
