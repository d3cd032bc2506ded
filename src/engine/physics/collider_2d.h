#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

class b2Body;
class b2Fixture;

namespace engine {

class ContactTracker;
class PhysicsWorld;
class Rigidbody2D;
class ShapeSet;

// An axis-aligned box in world units.
struct Bounds2D {
    Vec2 min{1, 1}, max{0, 0};  // empty until set
    Vec2 Center() const { return (min + max) * 0.5f; }
    Vec2 Size() const { return max - min; }
    bool IsEmpty() const { return max.x < min.x || max.y < min.y; }
    bool Contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

// Base of the collider components (box, circle, capsule, polygon, edge). A collider takes the
// tag and layer of its own object and moves with the nearest Rigidbody2D on its object or up its
// parent chain; without one it is static and placed by its transform. Its shapes follow the
// object's scale, mirroring included.
class Collider2D : public Component {
  public:
    ~Collider2D() override;

    bool IsTrigger() const { return isTrigger_; }
    // A trigger reports overlaps and never pushes. Switching ends the collider's contacts at
    // once (exits) and it meets what it overlaps afresh from the next step.
    void SetTrigger(bool trigger);
    Vec2 Offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    // Used for the body's mass when that is automatic; triggers weigh nothing.
    float Density() const { return density_; }
    void SetDensity(float density);
    float Friction() const { return friction_; }
    void SetFriction(float friction);
    float Bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    // The body it moves with; null for a static collider.
    Rigidbody2D* AttachedRigidbody() const { return attached_; }
    // Whether it takes part in the simulation: active and enabled, its body (if any) simulated.
    bool IsSimulated() const { return session_ != 0; }
    // World bounds of its shapes where the physics engine has them (updated at every step and
    // change); empty while not simulated.
    Bounds2D Bounds() const;
    bool OverlapPoint(Vec2 worldPoint) const;
    // Whether a circle overlaps its shapes, decided as the physics engine decides a contact.
    bool OverlapCircle(Vec2 center, float radius) const;

    void OnEnable() final;
    void OnDisable() final;
    void OnTransformParentChanged() final;

  protected:
    Collider2D() = default;
    // Adds the collider's shapes, mapping collider-local points through toBody.
    virtual void BuildShapes(const Affine2& toBody, ShapeSet& out) const = 0;
    // Subclass setters call this after changing their geometry.
    void ShapeChanged();

  private:
    friend class ContactTracker;
    friend class PhysicsWorld;
    friend class Rigidbody2D;

    Vec2 offset_;
    float density_ = 1, friction_ = 0.4f, bounciness_ = 0;
    bool isTrigger_ = false;

    // Simulation state, kept by the world.
    PhysicsWorld* world_ = nullptr;
    Rigidbody2D* attached_ = nullptr;
    b2Body* ownBody_ = nullptr;  // the static body of a collider without a Rigidbody2D
    std::vector<b2Fixture*> fixtures_;
    std::vector<uint32_t> pairs_;  // contact pairs of the current session
    uint64_t session_ = 0;         // a fresh number each time it enters the simulation
    Affine2 shapeBasis_;           // collider-local to body-local, as the fixtures were built
    Affine2 syncedWorld_;          // its world matrix when its own body was last placed
    int cachedLayer_ = 0;          // the layer the contact filter reads
    size_t worldIndex_ = 0;
};

}  // namespace engine
