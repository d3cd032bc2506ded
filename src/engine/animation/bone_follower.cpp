/*
 * Glues an object to one bone of a skeleton. SetBone turns the bone's name into an index and
 * Follow reads the bone by that index, so a change of skeleton has to look the name up again.
 * Position is copied in world space; rotation and scale are then worked out relative to this
 * object's parent.
 */
#include "engine/animation/bone_follower.h"

#include <spdlog/spdlog.h>
#include <cmath>

#include "engine/core/game_object.h"

namespace engine {

BoneFollower::BoneFollower(Ref<SkeletonAnimation> skeleton, std::string_view bone, Options options)
    : skeleton_(std::move(skeleton)), boneName_(bone), options_(options) {
    SetBone(bone);
}

void BoneFollower::SetSkeleton(Ref<SkeletonAnimation> skeleton) {
    skeleton_ = std::move(skeleton);
    SetBone(boneName_);
}

// The index is cleared first so a failed lookup leaves no stale one; the name is kept, so
// SetSkeleton can try it on another skeleton.
bool BoneFollower::SetBone(std::string_view bone) {
    boneName_ = bone;
    bone_ = -1;
    SkeletonAnimation* s = skeleton_.Get();
    if (!s) return false;
    if (const Bone* b = s->GetSkeleton().FindBone(bone)) {
        bone_ = b->Index();
        return true;
    }
    spdlog::error("bone follower: rig \"{}\" has no bone \"{}\"", s->GetSkeleton().Data().Name(),
                  bone);
    return false;
}

void BoneFollower::Follow() {
    SkeletonAnimation* s = skeleton_.Get();
    if (!s || bone_ < 0) return;
    s->Pose();
    const Affine2 world = s->SkeletonToWorld() * s->GetSkeleton().Bones()[bone_].World();
    Transform& t = transform();
    const float z = options_.followZPosition ? s->transform().Position3().z : t.Position3().z;
    t.SetPosition(Vec3{world.tx, world.ty, z});

    // The bone's frame relative to this object's parent: rotation of its up axis, and a scale
    // whose x is negative when the frame is mirrored.
    const Affine2 local = t.Parent() ? t.Parent()->WorldToLocal() * world : world;
    const float sy = std::sqrt(local.c * local.c + local.d * local.d);
    // A collapsed up axis has no direction and would divide by zero below; the position is already
    // set by now.
    if (sy < 1e-9f) return;
    // Signed x scale: axes (-2, 0) and (0, 3) give -6 / 3 = -2, a mirrored frame.
    const float sx = local.Determinant() / sy;
    if (options_.followBoneRotation) t.SetLocalRotation(std::atan2(-local.c, local.d) * kRad2Deg);
    Vec2 scale = t.LocalScale();
    float mag = options_.followLocalScale ? std::fabs(sx) : std::fabs(scale.x);
    if (options_.followLocalScale) scale.y = sy;
    const bool mirrored = options_.followSkeletonFlip ? sx < 0 : scale.x < 0;
    scale.x = mirrored ? -mag : mag;
    t.SetLocalScale(scale);
}

}  // namespace engine
