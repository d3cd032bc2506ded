/*
 * Supplies the numbers and visuals of a melee swing, while the blow itself is decided elsewhere.
 * Init copies the level's stats into the fields that SwingInterval and the base class read.
 * InitEffect ties the optional wind effect to a bone, and ActiveEffect then shows or hides it.
 */
#include "weapons/base_melee_weapon.h"

#include <limits>

#include "data/json_resource.h"
#include "engine/animation/bone_follower.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "weapons/gun_table.h"
#include "weapons/weapon_effects.h"
#include "weapons/wind_blade.h"

void BaseMeleeWeapon::Init(int newLevel) {
    BaseEquipment::Init(newLevel);
    // If no asset was loaded, the fields keep their earlier values.
    if (const SO_MeleeWeaponStats* stats = baseStats.get()) {
        damage = stats->Damage();
        attackTimePerSecond = stats->AttackTimePerSecond();
        criticalRate = stats->CriticalRate();
        criticalDamageBonus = stats->CriticalDamageBonus();
    }
}

void BaseMeleeWeapon::LoadStatsAsset() {
    baseStats = LoadDataAsset<SO_MeleeWeaponStats>(LevelAssetPath(statsPath, level));
}

void BaseMeleeWeapon::ActiveEffect(bool isActive) {
    if (WindBlade* wind = windEffect.Get()) wind->gameObject().SetActive(isActive);
}

void BaseMeleeWeapon::InitEffect(engine::SkeletonAnimation& skeleton, std::string_view boneName) {
    WindBlade* wind = windEffect.Get();
    if (!wind) return;
    engine::GameObject& object = wind->gameObject();
    // An existing follower is pointed at the new skeleton, so repeated calls do not pile up
    // followers on the effect.
    if (auto* follower = object.GetComponent<engine::BoneFollower>()) {
        follower->SetSkeleton(engine::Ref<engine::SkeletonAnimation>(skeleton));
        follower->SetBone(boneName);
    } else {
        object.AddComponent<engine::BoneFollower>(engine::Ref<engine::SkeletonAnimation>(skeleton),
                                                  boneName);
    }
}

void BaseMeleeWeapon::SpawnEffectText(engine::Vec2 position, engine::Transform* parent) {
    SpawnComicText(framework::PoolKind::TextWham, effectTextTemplate, position, parent);
}

float BaseMeleeWeapon::SwingInterval() const {
    // Two swings per second give 0.5 seconds. A rate of zero or less gives infinity, so a wait for
    // the next swing never ends.
    return attackTimePerSecond > 0 ? 1 / attackTimePerSecond
                                   : std::numeric_limits<float>::infinity();
}
