#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/animation/draw_command.h"
#include "engine/animation/rig_data.h"
#include "engine/core/math.h"

namespace engine {

class Skeleton;

// A bone's current local pose and its transform in skeleton space (see Skeleton).
class Bone {
  public:
    const BoneData& Data() const { return *data_; }
    const std::string& Name() const { return data_->name; }
    int Index() const { return data_->index; }
    Bone* Parent() const { return parent_; }

    float X() const { return x_; }
    float Y() const { return y_; }
    float Rotation() const { return rotation_; }
    float ScaleX() const { return scaleX_; }
    float ScaleY() const { return scaleY_; }
    // Code may pose a bone after the animation state applied; the next world update uses it.
    void SetPosition(Vec2 local);
    void SetRotation(float degrees);
    void SetScale(Vec2 scale);

    // Skeleton space, valid after Skeleton::UpdateWorldTransform.
    const Affine2& World() const { return world_; }
    Vec2 WorldPosition() const { return {world_.tx, world_.ty}; }
    // Direction of the bone's +x axis, degrees counter-clockwise.
    float WorldRotationX() const;

  private:
    friend class Skeleton;
    friend class Animation;
    void SetToSetupPose();

    const BoneData* data_ = nullptr;
    Bone* parent_ = nullptr;
    Skeleton* skeleton_ = nullptr;
    float x_ = 0, y_ = 0, rotation_ = 0, scaleX_ = 1, scaleY_ = 1;
    float appliedRotation_ = 0;  // rotation after constraints
    Affine2 world_;
};

// A slot's current colour and attachment.
class Slot {
  public:
    const SlotData& Data() const { return *data_; }
    const std::string& Name() const { return data_->name; }
    int Index() const { return data_->index; }
    Bone& GetBone() const { return *bone_; }
    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    // Current attachment (null: nothing drawn) and the name it was resolved from (-1: none).
    const Attachment* GetAttachment() const { return attachment_; }
    int AttachmentName() const { return attachmentName_; }

  private:
    friend class Skeleton;
    friend class Animation;
    const SlotData* data_ = nullptr;
    Bone* bone_ = nullptr;
    Color color_;
    int attachmentName_ = -1;
    const Attachment* attachment_ = nullptr;
    // Resting attachment: the setup one unless code changed it; animations override it.
    int baseName_ = -1;
    const Attachment* baseAttachment_ = nullptr;
};

struct IkConstraint {
    const IkConstraintData* data = nullptr;
    float mix = 0;
    std::vector<int> subtree;  // bones under the constrained bone, parents first
};

// One posable instance of a rig. Skeleton space has its origin at the skeleton's root (the feet
// for characters): a game object's transform maps it into the world. Flipping mirrors the whole
// skeleton about its origin; the tint multiplies every slot colour.
//
// Not copyable or movable: bones point at each other and at their skeleton.
class Skeleton {
  public:
    explicit Skeleton(std::shared_ptr<const RigData> data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const RigData& Data() const { return *data_; }

    // Bones, slots, IK mixes and draw order to the setup pose; slot attachments to the setup
    // attachments of the current skin.
    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    // The pose an animation state starts from each frame: setup bones and colours, and the slots'
    // resting attachments (setup unless SetAttachment changed them).
    void ResetToBasePose();

    // Switches the skin and re-resolves every slot's attachment by name (current skin first,
    // then the default skin). An unknown name is logged and the skin is kept.
    bool SetSkin(std::string_view name);
    const Skin* GetSkin() const { return skin_; }
    // The attachment that `name` (an attachment name index) means for a slot under this skin.
    const Attachment* ResolveAttachment(int slot, int name) const;
    // Sets a slot's resting attachment by name (empty: none). Unknown slot or name is logged.
    bool SetAttachment(std::string_view slot, std::string_view attachmentName);

    Bone* FindBone(std::string_view name);
    const Bone* FindBone(std::string_view name) const;
    Slot* FindSlot(std::string_view name);
    IkConstraint* FindIkConstraint(std::string_view name);
    std::vector<Bone>& Bones() { return bones_; }
    const std::vector<Bone>& Bones() const { return bones_; }
    std::vector<Slot>& Slots() { return slots_; }
    const std::vector<Slot>& Slots() const { return slots_; }
    std::vector<IkConstraint>& IkConstraints() { return ik_; }
    // Slot indices, back to front.
    const std::vector<int>& DrawOrder() const { return drawOrder_; }
    void SetDrawOrder(const std::vector<int>& order);

    bool FlipX() const { return flipX_; }
    bool FlipY() const { return flipY_; }
    void SetFlipX(bool flip);
    void SetFlipY(bool flip);
    Color GetColor() const { return color_; }
    void SetColor(Color tint) { color_ = tint; }

    // Pins a bone to a skeleton-space point for the next world updates: its local position is
    // recomputed from its parent so that it lands there (rotation and scale stay animated).
    void SetBoneOverride(int bone, Vec2 skeletonPoint);
    void ClearBoneOverride(int bone);
    void ClearBoneOverrides();

    // Recomputes every bone's skeleton-space transform: bone overrides, then IK constraints.
    void UpdateWorldTransform();
    // Only when something changed the pose since the last update.
    void UpdateWorldTransformIfDirty();
    void MarkDirty() { dirty_ = true; }

    // Appends what to draw, back to front: one command per slot that has a non-empty attachment
    // and a visible colour. `toWorld` maps skeleton space into the world (the object's transform).
    void BuildDrawCommands(const Affine2& toWorld, std::vector<SkeletonDrawCommand>& out) const;

  private:
    friend class Animation;
    void ComputeWorld(Bone& bone);
    Affine2 RootTransform() const;

    std::shared_ptr<const RigData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<IkConstraint> ik_;
    std::vector<int> drawOrder_;
    std::vector<std::optional<Vec2>> overrides_;  // per bone
    const Skin* skin_ = nullptr;
    bool flipX_ = false, flipY_ = false;
    Color color_ = Color::White();
    bool dirty_ = true;
};

}  // namespace engine
