/*
 * Poses one instance of a shared rig and turns the pose into draw commands. Local values are
 * written to bones and slots first; UpdateWorldTransform then derives the skeleton-space matrices
 * and applies IK on top, and BuildDrawCommands reads those matrices, so it has to come after the
 * update. A dirty flag records pose changes for UpdateWorldTransformIfDirty. Each slot holds two
 * attachments resolved against the skin: the current one and the resting one that ResetToBasePose
 * returns to.
 */
#include "engine/animation/skeleton.h"

#include <spdlog/spdlog.h>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

void Bone::SetPosition(Vec2 local) {
    x_ = local.x, y_ = local.y;
    skeleton_->MarkDirty();
}

void Bone::SetRotation(float degrees) {
    rotation_ = degrees;
    skeleton_->MarkDirty();
}

void Bone::SetScale(Vec2 scale) {
    scaleX_ = scale.x, scaleY_ = scale.y;
    skeleton_->MarkDirty();
}

// Taken from the matrix, so unlike Rotation() it includes parents, flips and IK.
float Bone::WorldRotationX() const {
    return std::atan2(world_.b, world_.a) * kRad2Deg;
}

// Leaves the dirty flag alone; the Skeleton methods that call this set it themselves.
void Bone::SetToSetupPose() {
    x_ = data_->x, y_ = data_->y, rotation_ = data_->rotation;
    scaleX_ = data_->scaleX, scaleY_ = data_->scaleY;
}

Skeleton::Skeleton(std::shared_ptr<const RigData> data) : data_(std::move(data)) {
    const RigData& d = *data_;
    // Bones and slots are sized once, here. Parent pointers, slot bones and the results of the
    // Find methods point into these vectors, so growing them later would leave those pointers
    // dangling.
    bones_.resize(d.Bones().size());
    for (size_t i = 0; i < bones_.size(); ++i) {
        Bone& b = bones_[i];
        b.data_ = &d.Bones()[i];
        b.parent_ = b.data_->parent >= 0 ? &bones_[b.data_->parent] : nullptr;
        b.skeleton_ = this;
    }
    slots_.resize(d.Slots().size());
    for (size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].data_ = &d.Slots()[i];
        slots_[i].bone_ = &bones_[d.Slots()[i].bone];
    }
    for (const IkConstraintData& c : d.IkConstraints()) {
        IkConstraint ik{&c, c.mix, {}};
        // Walks up from each bone and keeps it if the constrained bone is among its ancestors. For
        // root, arm, hand with the constraint on arm, this gives just hand.
        for (const Bone& b : bones_)
            for (const Bone* p = b.parent_; p; p = p->parent_)
                if (p->Index() == c.bone) {
                    ik.subtree.push_back(b.Index());
                    break;
                }
        ik_.push_back(std::move(ik));
    }
    overrides_.resize(bones_.size());
    skin_ = d.DefaultSkin();
    SetToSetupPose();
    UpdateWorldTransform();
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& b : bones_) b.SetToSetupPose();
    for (IkConstraint& ik : ik_) ik.mix = ik.data->mix;
    dirty_ = true;
}

void Skeleton::SetSlotsToSetupPose() {
    drawOrder_.resize(slots_.size());
    std::iota(drawOrder_.begin(), drawOrder_.end(), 0);
    for (Slot& s : slots_) {
        s.color_ = s.data_->color;
        s.baseName_ = s.attachmentName_ = s.data_->attachment;
        s.baseAttachment_ = s.attachment_ = ResolveAttachment(s.Index(), s.baseName_);
    }
}

// Unlike SetToSetupPose this keeps what SetAttachment chose, and it reuses the resolved pointers
// instead of looking names up again.
void Skeleton::ResetToBasePose() {
    for (Bone& b : bones_) b.SetToSetupPose();
    for (IkConstraint& ik : ik_) ik.mix = ik.data->mix;
    for (Slot& s : slots_) {
        s.color_ = s.data_->color;
        s.attachmentName_ = s.baseName_;
        s.attachment_ = s.baseAttachment_;
    }
    for (size_t i = 0; i < drawOrder_.size(); ++i) drawOrder_[i] = static_cast<int>(i);
    dirty_ = true;
}

bool Skeleton::SetSkin(std::string_view name) {
    const Skin* skin = data_->FindSkin(name);
    if (!skin) {
        spdlog::error("rig \"{}\" has no skin \"{}\"", data_->Name(), name);
        return false;
    }
    skin_ = skin;
    // The resting attachment is resolved again as well, or the next ResetToBasePose would bring
    // back the old skin's.
    for (Slot& s : slots_) {
        s.attachment_ = ResolveAttachment(s.Index(), s.attachmentName_);
        s.baseAttachment_ = ResolveAttachment(s.Index(), s.baseName_);
    }
    return true;
}

const Attachment* Skeleton::ResolveAttachment(int slot, int name) const {
    if (name < 0) return nullptr;
    if (skin_)
        if (const Attachment* a = skin_->Find(slot, name)) return a;
    // The default skin is skipped when it is the current one, as it was just searched. A name
    // found in neither gives null, and the slot draws nothing.
    const Skin* fallback = data_->DefaultSkin();
    return fallback && fallback != skin_ ? fallback->Find(slot, name) : nullptr;
}

bool Skeleton::SetAttachment(std::string_view slotName, std::string_view attachmentName) {
    Slot* slot = FindSlot(slotName);
    const int name = attachmentName.empty() ? -1 : data_->FindAttachmentName(attachmentName);
    // An empty name gives -1 on purpose and clears the slot. A negative index from a non-empty
    // name means it is unknown, and the slot is left unchanged.
    if (!slot || (name < 0 && !attachmentName.empty())) {
        spdlog::error("rig \"{}\": cannot set attachment \"{}\" on slot \"{}\"", data_->Name(),
                      attachmentName, slotName);
        return false;
    }
    slot->baseName_ = slot->attachmentName_ = name;
    slot->baseAttachment_ = slot->attachment_ = ResolveAttachment(slot->Index(), name);
    return true;
}

Bone* Skeleton::FindBone(std::string_view name) {
    const BoneData* b = data_->FindBone(name);
    return b ? &bones_[b->index] : nullptr;
}

const Bone* Skeleton::FindBone(std::string_view name) const {
    const BoneData* b = data_->FindBone(name);
    return b ? &bones_[b->index] : nullptr;
}

Slot* Skeleton::FindSlot(std::string_view name) {
    const SlotData* s = data_->FindSlot(name);
    return s ? &slots_[s->index] : nullptr;
}

IkConstraint* Skeleton::FindIkConstraint(std::string_view name) {
    const IkConstraintData* c = data_->FindIkConstraint(name);
    return c ? &ik_[c->index] : nullptr;
}

void Skeleton::SetDrawOrder(const std::vector<int>& order) {
    // A list of the wrong length, such as an empty one, restores the setup order. Otherwise the
    // entries are used as they are and must be valid slot indices.
    if (order.size() != slots_.size()) {
        std::iota(drawOrder_.begin(), drawOrder_.end(), 0);
        return;
    }
    drawOrder_ = order;
}

void Skeleton::SetFlipX(bool flip) {
    if (flip != flipX_) dirty_ = true;
    flipX_ = flip;
}

void Skeleton::SetFlipY(bool flip) {
    if (flip != flipY_) dirty_ = true;
    flipY_ = flip;
}

void Skeleton::SetBoneOverride(int bone, Vec2 point) {
    if (bone < 0 || bone >= static_cast<int>(bones_.size())) return;
    if (overrides_[bone] && *overrides_[bone] == point) return;
    overrides_[bone] = point;
    dirty_ = true;
}

void Skeleton::ClearBoneOverride(int bone) {
    if (bone < 0 || bone >= static_cast<int>(bones_.size()) || !overrides_[bone]) return;
    overrides_[bone].reset();
    dirty_ = true;
}

void Skeleton::ClearBoneOverrides() {
    for (auto& o : overrides_)
        if (o) {
            o.reset();
            dirty_ = true;
        }
}

Affine2 Skeleton::RootTransform() const {
    // Applied above the parentless bones, so the mirroring reaches the rest through their parents.
    return Affine2{flipX_ ? -1.0f : 1.0f, 0, 0, flipY_ ? -1.0f : 1.0f, 0, 0};
}

void Skeleton::ComputeWorld(Bone& b) {
    const Affine2 parent = b.parent_ ? b.parent_->world_ : RootTransform();
    if (const auto& o = overrides_[b.Index()]) {
        // With an unrotated, unscaled parent at (2,0), a pin at (5,1) becomes local (3,1). This
        // overwrites the bone's position, which therefore stays after the override is cleared
        // until something sets it again.
        const Vec2 local = parent.Inverse().Apply(*o);
        b.x_ = local.x, b.y_ = local.y;
    }
    b.world_ = parent * Affine2::Trs({b.x_, b.y_}, b.appliedRotation_, {b.scaleX_, b.scaleY_});
}

void Skeleton::UpdateWorldTransform() {
    // Parents must stand before their children in the list, because ComputeWorld reads the
    // parent's finished matrix.
    for (Bone& b : bones_) {
        // Starts again from the posed rotation, so the previous update's IK result does not build
        // up.
        b.appliedRotation_ = b.rotation_;
        ComputeWorld(b);
    }
    for (IkConstraint& ik : ik_) {
        if (ik.mix <= 0) continue;
        Bone& b = bones_[ik.data->bone];
        const Affine2 parent = b.parent_ ? b.parent_->world_ : RootTransform();
        // The target seen from the bone's origin, in parent space, where the bone's own rotation
        // is measured.
        const Vec2 p =
            parent.Inverse().Apply(bones_[ik.data->target].WorldPosition()) - Vec2{b.x_, b.y_};
        // A target on top of the bone gives no direction, so the bone keeps its rotation.
        if (p.SqrLength() < 1e-12f) continue;
        const float aim = std::atan2(p.y, p.x) * kRad2Deg;
        // Picks the shorter way round. From -170 to an aim of 170: 340 + 180 = 520, which wraps to
        // 160, so the turn is -20 and not 340; a mix of 0.5 then gives -180.
        float delta = std::fmod(aim - b.rotation_ + 180.0f, 360.0f);
        // fmod keeps the sign of its input, so a negative remainder is moved into 0 to 360.
        if (delta < 0) delta += 360.0f;
        b.appliedRotation_ = b.rotation_ + (delta - 180.0f) * std::min(ik.mix, 1.0f);
        // The bone goes first, since its subtree builds on the new matrix. Doing this within the
        // loop lets later constraints see the result.
        ComputeWorld(b);
        for (int i : ik.subtree) ComputeWorld(bones_[i]);
    }
    dirty_ = false;
}

void Skeleton::UpdateWorldTransformIfDirty() {
    if (dirty_) UpdateWorldTransform();
}

void Skeleton::BuildDrawCommands(const Affine2& toWorld,
                                 std::vector<SkeletonDrawCommand>& out) const {
    for (int index : drawOrder_) {
        const Slot& s = slots_[index];
        const Attachment* a = s.attachment_;
        if (!a || (a->kind == AttachmentKind::Shapes && a->triangles.empty())) continue;
        Color c{color_.r * s.color_.r, color_.g * s.color_.g, color_.b * s.color_.b,
                color_.a * s.color_.a};
        if (a->kind == AttachmentKind::Sprite)
            c = {c.r * a->color.r, c.g * a->color.g, c.b * a->color.b, c.a * a->color.a};
        if (c.a <= 0) continue;
        // Applied from right to left: attachment offset, bone, then the object's transform.
        out.push_back({a, toWorld * s.bone_->world_ * a->offset, c, index});
    }
}

}  // namespace engine
