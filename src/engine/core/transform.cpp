/*
 * Keeps a tree of placements and turns local position, rotation and scale into world values.
 * Setters change only local values and mark the subtree dirty; world reads go through
 * LocalToWorld, which rebuilds a stale matrix from its parent's. World setters convert their
 * argument through the parent and end in the local setters. A transform with no parent leaves its
 * sibling order to the scene.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

namespace {

// Reads the angle from the image of the y axis, which a negative x scale leaves alone. A quarter
// turn gives c = -1, d = 0, so atan2(1, 0) yields 90.
float RotationOf(const Affine2& m) {
    return std::atan2(-m.c, m.d) * kRad2Deg;
}

}  // namespace

Transform* Transform::GetChild(int index) const {
    return index >= 0 && index < ChildCount() ? children_[index] : nullptr;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

// Takes the first child that matches each name and never backtracks: with two children called
// "Body", only the first is searched for "Arm". A trailing slash is ignored, and an empty path
// gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : current->children_)
            if (c->owner_.Name() == name) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

int Transform::SiblingIndex() const {
    if (!parent_) return owner_.scene().RootIndex(owner_);
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return owner_.scene().SetRootIndex(owner_, index);
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    // Clamped after the removal, so the index counts the remaining siblings: moving A to 1 in A,
    // B, C gives B, A, C. SetAsLastSibling relies on the clamp for its huge index.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

// Only unlinks the two sides; SetParent deals with the scene and the stale matrices.
void Transform::Detach() {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(*this)) return;  // a cycle would orphan the subtree
    Scene& parentScene = parent ? parent->owner_.scene() : owner_.scene();
    if (&parentScene != &owner_.scene()) {
        // A scene owns its objects: a child left in another scene than its parent would be
        // freed with that scene while its parent still lists it. The subtree moves along.
        SetParent(nullptr, worldPositionStays);
        owner_.scene().MoveRootTo(owner_, parentScene);
    }
    // World values must be read before the links change, since they depend on the old parent.
    const Vec3 worldPos = Position3();
    const float worldRot = Rotation();
    const Vec2 worldScale = LossyScale();
    owner_.scene().Reparent(owner_, parent ? &parent->owner_ : nullptr);
    Detach();
    parent_ = parent;
    if (parent) parent->children_.push_back(this);
    MarkDirty();
    if (worldPositionStays) {
        const Vec2 parentScale = parent ? parent->LossyScale() : Vec2{1, 1};
        // Written without MarkDirty because the call above already marked this transform and
        // nothing has read its matrix since. World scale 2 under a parent scale of 4 becomes 0.5;
        // a zero parent scale cannot be divided out, so the world value is used as it is.
        localScale_ = {parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                       parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y};
        SetRotation(worldRot);
        SetPosition(worldPos);
    }
    owner_.OnParentChanged();
}

void Transform::SetLocalPosition(Vec3 p) {
    local_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    MarkDirty();
}

void Transform::SetLocalScale(Vec2 s) {
    localScale_ = s;
    MarkDirty();
}

void Transform::MarkDirty() {
    // A dirty transform only ever has dirty descendants, so the walk can stop early.
    if (dirty_) return;
    dirty_ = true;
    for (Transform* c : children_) c->MarkDirty();
}

const Affine2& Transform::LocalToWorld() const {
    if (dirty_) {
        const Affine2 local = Affine2::Trs({local_.x, local_.y}, localRotation_, localScale_);
        // Refreshing the parent first means a clean transform has clean ancestors, which the early
        // stop in MarkDirty depends on.
        world_ = parent_ ? parent_->LocalToWorld() * local : local;
        dirty_ = false;
    }
    return world_;
}

// Depth simply adds up the chain, unaffected by scale or rotation, and is not cached.
float Transform::WorldZ() const {
    return local_.z + (parent_ ? parent_->WorldZ() : 0.0f);
}

Vec2 Transform::Position() const {
    const Affine2& m = LocalToWorld();
    return {m.tx, m.ty};
}

Vec3 Transform::Position3() const {
    return Vec3{Position(), WorldZ()};
}

void Transform::SetPosition(Vec2 p) {
    SetPosition(Vec3{p, WorldZ()});
}

void Transform::SetPosition(Vec3 p) {
    const Vec2 local = parent_ ? parent_->WorldToLocal().Apply(p.xy()) : p.xy();
    SetLocalPosition(Vec3{local, p.z - (parent_ ? parent_->WorldZ() : 0.0f)});
}

float Transform::Rotation() const {
    return RotationOf(LocalToWorld());
}

void Transform::SetRotation(float degrees) {
    if (!parent_) return SetLocalRotation(degrees);
    const Affine2& pm = parent_->LocalToWorld();
    const float parentRot = RotationOf(pm);
    // Under a mirrored parent a local turn shows as the opposite world turn.
    const float delta = degrees - parentRot;
    // For a target of 90 under a parent at 30 the local angle is 60, or -60 if the parent is
    // mirrored.
    SetLocalRotation(pm.Determinant() < 0 ? -delta : delta);
}

// The determinant is the product of both scales, so dividing by the y length gives x with its
// sign: (-2, 3) gives -6 / 3 = -2. The y result is never negative, so a y flip also shows up as a
// negative x. With zero y the sign is lost.
Vec2 Transform::LossyScale() const {
    const Affine2& m = LocalToWorld();
    const float sy = std::sqrt(m.c * m.c + m.d * m.d);
    return {sy > 0 ? m.Determinant() / sy : std::sqrt(m.a * m.a + m.b * m.b), sy};
}

}  // namespace engine
