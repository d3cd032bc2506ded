#pragma once

#include <string>

#include "engine/core/math.h"

namespace engine {
class TemplateRegistry;
class Transform;
}  // namespace engine
class BaseGun;
class BaseGrenade;
class BaseMeleeWeapon;
class BaseUnit;

// Template paths of the weapons and their projectiles.
std::string GunTemplatePath(int id);          // "Gun/gun_{id}"
std::string GrenadeTemplatePath(int id);      // "Grenade/grenade_{id}"
std::string MeleeWeaponTemplatePath(int id);  // "Melee Weapon/melee_weapon_{id}"
namespace BulletTemplates {
inline constexpr const char* kUzi = "Bullet/bullet_uzi";
inline constexpr const char* kM4 = "Bullet/bullet_m4";
inline constexpr const char* kScarH = "Bullet/bullet_scar_h";
inline constexpr const char* kAwp = "Bullet/bullet_awp";
inline constexpr const char* kShotgun = "Bullet/bullet_shotgun";
inline constexpr const char* kP100 = "Bullet/bullet_p100";
inline constexpr const char* kBullpup = "Bullet/bullet_bullpup";
inline constexpr const char* kSniperRifle = "Bullet/bullet_sniper_rifle";
inline constexpr const char* kTeslaMini = "Bullet/bullet_tesla_mini";
inline constexpr const char* kSpread = "Bullet/bullet_spread";
inline constexpr const char* kFamas = "Bullet/bullet_famas";
inline constexpr const char* kPistol = "Bullet/bullet_pistol";
inline constexpr const char* kRifle = "Bullet/bullet_rifle";
inline constexpr const char* kSniper = "Bullet/bullet_sniper";
inline constexpr const char* kBazooka = "Bullet/bullet_bazooka";
inline constexpr const char* kBomb = "Bullet/bomb";
inline constexpr const char* kBombSupportSkill = "Bullet/bomb_support_skill";
inline constexpr const char* kBombSupportSurvival = "Bullet/bomb_support_survival";
inline constexpr const char* kMuzzle = "Bullet/muzzle_flash";
inline constexpr const char* kRocketChaser = "Bullet/bullet_rocket_chaser";
inline constexpr const char* kSplit = "Bullet/bullet_split";
inline constexpr const char* kFireBall = "Bullet/fire_ball";
inline constexpr const char* kKamePower = "Bullet/bullet_kame_power";
inline constexpr const char* kMuzzleLaser = "Bullet/muzzle_laser";
}  // namespace BulletTemplates

// Registers every gun, grenade and melee weapon template, the bullet, bomb and muzzle templates.
void RegisterWeaponTemplates(engine::TemplateRegistry& templates);

// Builds a weapon from its template under `parent` (at its local origin) and initialises it at
// the level; guns also remember their shooter. Null for an id without a template. The grenade
// comes back hidden: it is the thrower's pattern, and each throw is a pooled copy from
// Create(), initialised at the thrower's grenade level and then Active()d.
BaseGun* CreateGun(int id, int level, BaseUnit& shooter, engine::Transform* parent);
BaseGrenade* CreateGrenade(int id, int level, engine::Transform* parent);
BaseMeleeWeapon* CreateMeleeWeapon(int id, int level, engine::Transform* parent);
