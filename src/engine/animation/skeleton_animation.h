#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/animation/animation_state.h"
#include "engine/animation/draw_command.h"
#include "engine/animation/skeleton.h"
#include "engine/core/component.h"

namespace engine {

// A skeleton with its animation state on a game object. Every Update advances the state by
// Time::deltaTime() (so pause and slow motion apply) and poses the skeleton; callbacks run there.
// Headless and windowed runs do exactly the same: only drawing differs.
//
// Skeleton space maps into the world through the object's transform. World transforms of the
// bones are brought up to date lazily (Pose), so readers in Update or LateUpdate — bone followers,
// aiming code — always see this frame's pose, whatever the component order.
class SkeletonAnimation : public Component {
  public:
    // A null rig is logged and replaced by an empty one (a root bone, nothing drawn).
    explicit SkeletonAnimation(std::shared_ptr<const RigData> rig,
                               std::string_view skin = RigData::kDefaultSkin);

    Skeleton& GetSkeleton() { return *skeleton_; }
    const Skeleton& GetSkeleton() const { return *skeleton_; }
    AnimationState& State() { return *state_; }

    // Pins a bone to a world point for the current frame only (aiming: call it every frame).
    bool OverrideBoneWorldPosition(std::string_view bone, Vec2 worldPoint);
    void OverrideBoneWorldPosition(const Bone& bone, Vec2 worldPoint);

    // Brings the bones' world transforms up to date for this frame.
    void Pose();
    Affine2 SkeletonToWorld() const { return transform().LocalToWorld(); }
    // World placement of a bone (posed first).
    Vec2 BoneWorldPosition(const Bone& bone);
    // Direction of the bone's +x axis in the world, degrees.
    float BoneWorldRotation(const Bone& bone);

    // This frame's draw list in world space, back to front (appended to `out`).
    void BuildDrawCommands(std::vector<SkeletonDrawCommand>& out);

    void Update() override;
    void LateUpdate() override { Pose(); }

  private:
    struct Override {
        int bone;
        Vec2 world;
        uint64_t frame;
    };

    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    std::vector<Override> overrides_;
    std::vector<int> pinned_;  // bones pinned in the skeleton by the last Pose
};

}  // namespace engine
