#pragma once

#include <string>
#include <vector>

#include "enemies/boss_type.h"
#include "engine/core/template_registry.h"

class BaseEnemy;

// The boss table: every boss built so far. Each template reads its rig and its per-level stats
// path from its tuning file "Enemy/enemy_{id}", as the stage readiness check does.
struct BossTableRow {
    BossType type;
    const char* name;  // the boss as the player reads it
};
const std::vector<BossTableRow>& BossTable();
const BossTableRow* FindBoss(int id);

// Boss projectile and trap templates.
namespace BossTemplates {
inline constexpr const char* kRocketMegatank = "Bullet/rocket_boss_megatank";
inline constexpr const char* kBulletPlasma = "Bullet/bullet_plasma";
inline constexpr const char* kBulletMegatron = "Bullet/bullet_boss_megatron";
inline constexpr const char* kBulletPoisonVenom = "Bullet/bullet_poison_boss_venom";
inline constexpr const char* kRocketSubmarine = "Bullet/rocket_boss_submarine";
inline constexpr const char* kTorpedo = "Bullet/torpedo";
inline constexpr const char* kPoisonTrap = "Objects/poison_trap";
inline constexpr const char* kMuzzleBoss = "Bullet/muzzle_boss";
inline constexpr const char* kDustMuzzle = "Bullet/dust_muzzle_boss";
}  // namespace BossTemplates

// A fresh boss for one fight: bosses are never pooled, every fight clones the template. Null for
// an id the table lacks.
BaseEnemy* CloneBoss(int id);

// Registers "Enemy/enemy_{id}" for each boss of the table and their projectiles and traps.
void RegisterBossTemplates(engine::TemplateRegistry& templates);
