#pragma once

#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class GameObject;

// Position, z-rotation (degrees, counter-clockwise) and scale of a game object relative to its
// parent. A negative x scale mirrors the object and everything below it. World values are cached
// and recomputed only after a change up the parent chain.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    // Hierarchy
    Transform* Parent() const { return parent_; }
    // Keeps the world placement by default, as moving an object under another usually intends.
    // A parent in another scene takes the object (and its children) into its scene.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    Transform& Root();
    bool IsChildOf(const Transform& ancestor) const;
    // Child by name, or by a path of names separated by '/' ("Body/Arm/Hand").
    Transform* Find(std::string_view path) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }

    // Local placement
    Vec2 LocalPosition() const { return {local_.x, local_.y}; }
    Vec3 LocalPosition3() const { return local_; }
    void SetLocalPosition(Vec2 p) { SetLocalPosition(Vec3{p, local_.z}); }
    void SetLocalPosition(Vec3 p);
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees);
    Vec2 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec2 s);

    // World placement
    Vec2 Position() const;
    Vec3 Position3() const;
    void SetPosition(Vec2 p);
    void SetPosition(Vec3 p);
    // Angle of the object's up axis minus 90°: mirroring flips the direction of rotation.
    float Rotation() const;
    void SetRotation(float degrees);
    // World scale; x is negative when the object is mirrored an odd number of times.
    Vec2 LossyScale() const;
    // Direction of the object's +x axis in the world, mirroring included.
    Vec2 Right() const { return LocalToWorld().ApplyVector({1, 0}).Normalized(); }
    Vec2 Up() const { return LocalToWorld().ApplyVector({0, 1}).Normalized(); }
    void Translate(Vec2 worldDelta) { SetPosition(Position() + worldDelta); }
    void Rotate(float degrees) { SetLocalRotation(localRotation_ + degrees); }

    const Affine2& LocalToWorld() const;
    Affine2 WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return WorldToLocal().Apply(world); }

  private:
    friend class GameObject;
    friend class Scene;
    void MarkDirty();
    float WorldZ() const;
    void Detach();

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 local_;
    float localRotation_ = 0;
    Vec2 localScale_{1, 1};
    mutable Affine2 world_;
    mutable bool dirty_ = true;
};

}  // namespace engine
