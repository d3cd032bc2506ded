#pragma once

#include <cstdint>
#include <string>

#include "engine/util/enum_names.h"

#include "engine/core/template_registry.h"

class BaseEnemy;

// Enemy kind ids (the survival wave values; campaign spawn records carry the same ids).
namespace EnemyId {
inline constexpr int Rifle = 0;
inline constexpr int General = 1;
inline constexpr int Grenade = 2;
inline constexpr int Knife = 3;
inline constexpr int Sniper = 4;
inline constexpr int Fire = 5;
inline constexpr int Parachutist = 7;
inline constexpr int Monkey = 8;
// Kinds without a survival value: ids of ours.
inline constexpr int Spider = 9;
inline constexpr int Marine = 10;
inline constexpr int Bazooka = 11;
inline constexpr int Helicopter = 100;
inline constexpr int Bomber = 101;
inline constexpr int Tank = 102;
inline constexpr int TankCannon = 103;
}  // namespace EnemyId

// Template paths of the roster's own projectiles and effects.
namespace EnemyProjectileTemplates {
inline constexpr const char* kBulletTank = "Enemy Bullet/bullet_tank";
inline constexpr const char* kBulletTankCannon = "Enemy Bullet/bullet_tank_cannon";
inline constexpr const char* kBulletSpider = "Enemy Bullet/bullet_spider";
inline constexpr const char* kHomingMissile = "Enemy Bullet/homing_missile";
inline constexpr const char* kDustMuzzle = "Enemy Effect/dust_muzzle";
}  // namespace EnemyProjectileTemplates

// The kinds survival waves are made of; each value is the kind's id.
enum class SurvivalEnemy : int32_t {
    Rifle = EnemyId::Rifle,
    General = EnemyId::General,
    Grenade = EnemyId::Grenade,
    Knife = EnemyId::Knife,
    Sniper = EnemyId::Sniper,
    Fire = EnemyId::Fire,
    Parachutist = EnemyId::Parachutist,
    Monkey = EnemyId::Monkey,
    Bazooka = EnemyId::Bazooka,
    Helicopter = EnemyId::Helicopter,
    Bomber = EnemyId::Bomber,
    Tank = EnemyId::Tank,
    TankCannon = EnemyId::TankCannon,
};
ENGINE_ENUM_NAMES(SurvivalEnemy, Rifle, General, Grenade, Knife, Sniper, Fire, Parachutist, Monkey,
                  Bazooka, Helicopter, Bomber, Tank, TankCannon);

// The template path of an enemy kind: "Enemy/enemy_{id}".
std::string EnemyTemplatePath(int id);

// An idle enemy of the kind, ready for Active(...): one stored in the kind's pool, or a fresh
// copy of its template under the pool group; a boss is always a fresh copy. Null for an id without
// a template. The caller activates it and registers it with the UnitRegistry.
BaseEnemy* GetEnemyFromPool(int id);
// The same for a survival wave's kind; activate it with Active(id, level, position).
inline BaseEnemy* GetEnemyFromPool(SurvivalEnemy kind) {
    return GetEnemyFromPool(static_cast<int>(kind));
}

// Registers the template of every enemy kind and boss built so far ("Enemy/enemy_{id}").
void RegisterEnemyTemplates(engine::TemplateRegistry& templates);
