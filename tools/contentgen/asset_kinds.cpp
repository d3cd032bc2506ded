/*
 * Describes the stats assets the content tool knows: each kind pairs an asset type name with the
 * ordered list of its fields and their value types. The lists are composed from a few shared base
 * lists plus the extra fields of each kind, and the whole table is built once, on first use.
 * Callers either walk the table or look up one kind by name, and both ways hand out access to the
 * same stored entries. Nothing changes the table after it is built, so references and pointers
 * into it stay good until the program shuts down.
 */
#include "contentgen/asset_kinds.h"

namespace contentgen {
namespace {

// Short names for the field types, local to this file, that keep the long table below readable.
constexpr FieldType F = FieldType::Float;
constexpr FieldType I = FieldType::Int;
constexpr FieldType B = FieldType::Bool;

// Both lists are taken by value, so the caller's base list is left unchanged and can be extended
// again for the next kind. The base fields come first and the new ones follow in the order given.
// Duplicates are not looked for: a field named in both lists would appear twice in the result.
std::vector<AssetField> Extend(std::vector<AssetField> base, std::vector<AssetField> more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
}

std::vector<AssetKind> BuildKinds() {
    // The seven fields shared by the enemies and bosses below. Adding one here adds it to each
    // kind extended from this list, ahead of that kind's own fields.
    const std::vector<AssetField> unit = {{"_damage", F},
                                          {"_bulletSpeed", F},
                                          {"_hp", F},
                                          {"_moveSpeed", F},
                                          {"_attackTimePerSecond", F},
                                          {"_criticalRate", F},
                                          {"_criticalDamageBonus", F}};
    // Extensions can be stacked: the 7 unit fields plus 2 make 9 here, and the helicopter adds 2
    // more to reach 11.
    const auto projectile =
        Extend(unit, {{"_projectileDamage", F}, {"_projectileDamageRadius", F}});
    // Guns have a base list of their own. It repeats some of the unit names, such as damage and
    // critical rate, but has no hit points or move speed, so a change to the unit list does not
    // reach the guns.
    const std::vector<AssetField> gun = {{"_hasCartouche", B},        {"_damage", F},
                                         {"_attackTimePerSecond", F}, {"_bulletSpeed", F},
                                         {"_bulletPerShoot", I},      {"_ammo", I},
                                         {"_criticalRate", F},        {"_criticalDamageBonus", F}};

    // Names must be unique, because the lookup stops at the first match and a second entry of the
    // same name would be unreachable by name. Kinds with equal fields, such as the flame and laser
    // guns, still need an entry each. Whole-number fields hold counts and levels; durations,
    // speeds and damage are floats. The monkey boss repeats six of its fields with an _hp65_ and
    // an _hp35_ prefix, but not _levelMinions, giving 7 + 7 + 6 + 6 = 26 fields.
    return {
        {"SO_BaseUnitStats", unit},
        {"SO_EnemyHasProjectileStats", projectile},
        {"SO_EnemyHelicopterStats",
         Extend(projectile, {{"_projectileSpeed", F}, {"_numberOfProjectilePerShot", I}})},
        {"SO_EnemySniperStats",
         Extend(unit, {{"_knifeDamage", F}, {"_knifeAttackTimePerSecond", F}})},
        {"SO_EnemyFireStats", Extend(unit, {{"_timeApplyDamage", F}, {"_slowPercent", F}})},
        {"SO_BossMegatankStats", Extend(unit, {{"_plasmaDuration", F},
                                               {"_rocketDamage", F},
                                               {"_rocketRadius", F},
                                               {"_goreDamage", F},
                                               {"_rageGunDamage", F},
                                               {"_rageRocketDamage", F},
                                               {"_rageGoreDamage", F},
                                               {"_rageAttackTimeSecond", F},
                                               {"_rageBulletSpeed", F}})},
        {"SO_BossMegatronStats", Extend(unit, {{"_smashDamage", F}, {"_jumpDamage", F}})},
        {"SO_BossVenomStats", Extend(unit, {{"_shootTimes", I},
                                            {"_delayShootTime", F},
                                            {"_laserDamage", F},
                                            {"_rageLaserDamage", F},
                                            {"_rageShootTimes", I},
                                            {"_rageDamage", F},
                                            {"_rageBulletSpeed", F}})},
        {"SO_BossSubmarineStats", Extend(unit, {{"_numberOfBullet", I},
                                                {"_numberOfRocket", I},
                                                {"_timeDelayRocket", F},
                                                {"_rocketSpeed", F},
                                                {"_rocketDamage", F},
                                                {"_numberOfMarine", I},
                                                {"_timeDelaySpawnMarine", F},
                                                {"_marineLevel", I},
                                                {"_goreDamage", F},
                                                {"_rageNumberOfRocket", I},
                                                {"_rageRocketDamage", F},
                                                {"_rageRocketSpeed", F},
                                                {"_rageNumberOfMarine", I},
                                                {"_rageMarineLevel", I},
                                                {"_rageGoreDamage", F}})},
        {"SO_BossProfessorStats", Extend(unit, {{"_satelliteHp", F},
                                                {"_rotateSpeed", F},
                                                {"_shootDuration", F},
                                                {"_energyPulseDamage", F},
                                                {"_numberEnemySpawn", I},
                                                {"_enemyMinLevel", I},
                                                {"_enemyMaxLevel", I}})},
        {"SO_BossMonkeyStats", Extend(unit, {{"_stoneDamage", F},
                                             {"_spikeDamage", F},
                                             {"_spikeSpeed", F},
                                             {"_spikeDelay", F},
                                             {"_numberSpikes", I},
                                             {"_numberMinions", I},
                                             {"_levelMinions", I},
                                             {"_hp65_stoneDamage", F},
                                             {"_hp65_spikeDamage", F},
                                             {"_hp65_spikeSpeed", F},
                                             {"_hp65_spikeDelay", F},
                                             {"_hp65_numberSpikes", I},
                                             {"_hp65_numberMinions", I},
                                             {"_hp35_stoneDamage", F},
                                             {"_hp35_spikeDamage", F},
                                             {"_hp35_spikeSpeed", F},
                                             {"_hp35_spikeDelay", F},
                                             {"_hp35_numberSpikes", I},
                                             {"_hp35_numberMinions", I}})},
        {"SO_GunStats", gun},
        {"SO_GunTeslaStats", Extend(gun, {{"_timeApplyDamage", F}, {"_numberEnemyChain", I}})},
        {"SO_GunTeslaMiniStats", Extend(gun, {{"_stunChance", F}, {"_stunDuration", F}})},
        {"SO_GunFlameStats", Extend(gun, {{"_timeApplyDamage", F}})},
        {"SO_GunLaserStats", Extend(gun, {{"_timeApplyDamage", F}})},
        {"SO_GunFireBallStats", Extend(gun, {{"_timeApplyDamage", F}, {"_distance", F}})},
        {"SO_GunKamePowerStats", Extend(gun, {{"_chargeTime", F}})},
        {"SO_GunRocketChaserStats", Extend(gun, {{"_radiusDealDamage", F}})},
        {"SO_GunSplitStats", Extend(gun, {{"_damageSplit", F}})},
        {"SO_GrenadeStats",
         {{"_damage", F},
          {"_radius", F},
          {"_cooldown", F},
          {"_criticalRate", F},
          {"_criticalDamageBonus", F}}},
        {"SO_MeleeWeaponStats",
         {{"_damage", F},
          {"_attackTimePerSecond", F},
          {"_criticalRate", F},
          {"_criticalDamageBonus", F}}},
    };
}

}  // namespace

const std::vector<AssetKind>& AssetKinds() {
    // A local static is built on the first call, and the language makes that first call
    // thread-safe. It also lets code that runs during start-up use the table without depending on
    // the order in which global objects are initialised.
    static const std::vector<AssetKind> kinds = BuildKinds();
    return kinds;
}

// The match is exact and case-sensitive. The result points into the shared table, so the caller
// must not free it.
const AssetKind* FindAssetKind(std::string_view name) {
    // The loop variable has to be a reference: with a copy, the returned address would belong to a
    // local that is gone once the function returns. A linear scan is enough for a table of a few
    // dozen entries.
    for (const auto& kind : AssetKinds())
        if (kind.name == name) return &kind;
    // An unknown name is an ordinary result and not an error here, so callers must check for null
    // before using the kind.
    return nullptr;
}

}  // namespace contentgen
