#pragma once

#include <string>

#include "engine/animation/bone_follower.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/core/component.h"

// A knife carried by an enemy: only a picture riding the enemy's hand bone. The blow itself is
// the enemy's own hit, delivered on its swing event.
class BaseMeleeWeaponEnemy : public engine::Component {
  public:
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    std::string windBone;
    engine::Ref<engine::BoneFollower> bone;

    // Follows the bone (position, rotation and mirroring, not its scale) and shows the weapon.
    void AttachTo(engine::SkeletonAnimation& skeleton, const std::string& boneName);
};
