#pragma once

#include <string>
#include <string_view>

#include "engine/animation/skeleton_animation.h"
#include "engine/core/component.h"

namespace engine {

// Keeps its object on a bone of a skeleton, each LateUpdate: position, and optionally the bone's
// rotation, its mirroring (a flipped skeleton mirrors the follower by a negative x scale), its
// scale, and the skeleton object's z. Guns and melee weapons ride the hands this way.
class BoneFollower : public Component {
  public:
    struct Options {
        bool followZPosition = false;  // take the skeleton object's z (else keep its own)
        bool followBoneRotation = true;
        bool followSkeletonFlip = true;
        bool followLocalScale = false;  // copy the bone's scale magnitude
    };

    BoneFollower(Ref<SkeletonAnimation> skeleton, std::string_view bone, Options options);
    BoneFollower(Ref<SkeletonAnimation> skeleton, std::string_view bone)
        : BoneFollower(std::move(skeleton), bone, Options{}) {}

    // An unknown bone is logged; the follower then stays where it is.
    bool SetBone(std::string_view bone);
    void SetSkeleton(Ref<SkeletonAnimation> skeleton);
    const std::string& BoneName() const { return boneName_; }
    Options& Settings() { return options_; }
    bool Valid() const { return skeleton_ && bone_ >= 0; }

    // Moves the object onto the bone now (also done every LateUpdate).
    void Follow();
    void LateUpdate() override { Follow(); }

  private:
    Ref<SkeletonAnimation> skeleton_;
    std::string boneName_;
    int bone_ = -1;
    Options options_;
};

}  // namespace engine
