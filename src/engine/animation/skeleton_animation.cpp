/*
 * Advances an animation state and applies it to a skeleton on Update, then brings the bones' world
 * transforms up to date on demand in Pose. The position, rotation and draw-list queries call Pose
 * themselves, so their callers need not. World-point overrides wait in a list stamped with their
 * frame number; Pose hands the current ones to the skeleton and withdraws pins that were not
 * renewed.
 */
#include "engine/animation/skeleton_animation.h"

#include <spdlog/spdlog.h>
#include <algorithm>
#include <cmath>

#include "engine/animation/rig_parser.h"
#include "engine/core/game_object.h"
#include "engine/time/time.h"

namespace engine {

namespace {

std::shared_ptr<const RigData> OrEmptyRig(std::shared_ptr<const RigData> rig) {
    if (rig) return rig;
    spdlog::error("skeleton animation without a rig: using an empty one");
    // Parsed on the first null rig and shared by later ones.
    static const std::shared_ptr<const RigData> empty =
        ParseRigText(R"({"bones": [{"name": "root"}]})", "empty").rig;
    return empty;
}

}  // namespace

SkeletonAnimation::SkeletonAnimation(std::shared_ptr<const RigData> rig, std::string_view skin) {
    rig = OrEmptyRig(std::move(rig));
    skeleton_ = std::make_unique<Skeleton>(rig);
    state_ = std::make_unique<AnimationState>(rig);
    if (skin != RigData::kDefaultSkin) skeleton_->SetSkin(skin);
}

void SkeletonAnimation::Update() {
    state_->Update(Time::deltaTime());
    state_->Apply(*skeleton_);
}

bool SkeletonAnimation::OverrideBoneWorldPosition(std::string_view bone, Vec2 worldPoint) {
    const Bone* b = skeleton_->FindBone(bone);
    if (!b) {
        spdlog::error("rig \"{}\" has no bone \"{}\"", skeleton_->Data().Name(), bone);
        return false;
    }
    OverrideBoneWorldPosition(*b, worldPoint);
    return true;
}

void SkeletonAnimation::OverrideBoneWorldPosition(const Bone& bone, Vec2 worldPoint) {
    const uint64_t frame = Time::frameCount();
    // One entry per bone: the last request in a frame wins.
    for (Override& o : overrides_)
        if (o.bone == bone.Index()) {
            o = {bone.Index(), worldPoint, frame};
            return;
        }
    overrides_.push_back({bone.Index(), worldPoint, frame});
}

void SkeletonAnimation::Pose() {
    const uint64_t frame = Time::frameCount();
    // Must come before the pin check below, or an expired request would keep its bone pinned.
    std::erase_if(overrides_, [frame](const Override& o) { return o.frame != frame; });
    // A bone pinned in frame 10 and not requested in frame 11 is released by the first Pose of
    // frame 11.
    for (int bone : pinned_)
        if (std::none_of(overrides_.begin(), overrides_.end(),
                         [bone](const Override& o) { return o.bone == bone; }))
            skeleton_->ClearBoneOverride(bone);
    pinned_.clear();
    if (!overrides_.empty()) {
        // Converted anew on every Pose, so the pin holds its world point even if the object moved
        // since the last one.
        const Affine2 toSkeleton = transform().WorldToLocal();
        for (const Override& o : overrides_) {
            skeleton_->SetBoneOverride(o.bone, toSkeleton.Apply(o.world));
            pinned_.push_back(o.bone);
        }
    }
    skeleton_->UpdateWorldTransformIfDirty();
}

Vec2 SkeletonAnimation::BoneWorldPosition(const Bone& bone) {
    Pose();
    return SkeletonToWorld().Apply(bone.WorldPosition());
}

float SkeletonAnimation::BoneWorldRotation(const Bone& bone) {
    Pose();
    // The axis passes through both transforms before the angle is taken, so mirroring and uneven
    // scale count: an axis ending up as (0, 2) gives 90 degrees.
    const Vec2 axis = SkeletonToWorld().ApplyVector(bone.World().ApplyVector({1, 0}));
    return std::atan2(axis.y, axis.x) * kRad2Deg;
}

void SkeletonAnimation::BuildDrawCommands(std::vector<SkeletonDrawCommand>& out) {
    Pose();
    skeleton_->BuildDrawCommands(SkeletonToWorld(), out);
}

}  // namespace engine
