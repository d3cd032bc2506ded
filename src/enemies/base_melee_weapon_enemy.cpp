/*
 * Fastens the weapon object to a named bone of the given skeleton and then activates it.
 */
#include "enemies/base_melee_weapon_enemy.h"

#include "engine/core/game_object.h"

void BaseMeleeWeaponEnemy::AttachTo(engine::SkeletonAnimation& skeleton,
                                    const std::string& boneName) {
    skeletonAnimation = engine::Ref<engine::SkeletonAnimation>(skeleton);
    engine::BoneFollower::Options options;
    options.followZPosition = true;
    // The weapon keeps its own scale instead of taking the bone's.
    options.followLocalScale = false;
    bone = engine::Ref<engine::BoneFollower>(gameObject().AddComponent<engine::BoneFollower>(
        engine::Ref<engine::SkeletonAnimation>(skeleton), boneName, options));
    gameObject().SetActive(true);
}
