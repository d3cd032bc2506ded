#pragma once

#include <cstdint>
#include <vector>

#include <box2d/b2_math.h>

#include "engine/core/component.h"
#include "engine/core/math.h"

class b2Body;

namespace engine {

class Collider2D;
class PhysicsWorld;

enum class RigidbodyType2D {
    Dynamic,    // moved by forces, gravity and contacts
    Kinematic,  // moved only by its velocity or its transform; pushes dynamic bodies
    Static,     // never moves by itself
};

enum class ForceMode2D {
    Force,    // applied over the next step
    Impulse,  // changes the velocity at once
};

enum class CollisionDetectionMode2D {
    Discrete,
    Continuous,  // swept against everything, also dynamic bodies (fast projectiles)
};

// Bit flags; combine with |.
enum RigidbodyConstraints2D : uint8_t {
    kConstraintNone = 0,
    kFreezePositionX = 1,
    kFreezePositionY = 2,
    kFreezeRotation = 4,
    kFreezePosition = kFreezePositionX | kFreezePositionY,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

// The body that colliders on its object and below it move with. The transform is the source of
// truth for static and kinematic bodies; a dynamic body writes its position and rotation back to
// the transform after every step. Moving the transform from game code teleports the body at the
// next step (MovePosition moves a kinematic body there smoothly instead, carrying what stands on
// it).
class Rigidbody2D : public Component {
  public:
    ~Rigidbody2D() override;

    RigidbodyType2D BodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);
    bool IsKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
    // Off: the body and its colliders leave the simulation (their contacts end with exits).
    bool Simulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    // Mass is 1 unless set, or computed from the colliders' areas and densities when automatic.
    float Mass() const;
    void SetMass(float mass);
    bool UseAutoMass() const { return useAutoMass_; }
    void SetUseAutoMass(bool autoMass);
    float LinearDrag() const { return linearDrag_; }
    void SetLinearDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    uint8_t Constraints() const { return constraints_; }
    // Frozen axes stay where the transform puts them; frozen rotation is a fixed rotation.
    void SetConstraints(uint8_t constraints);
    bool FreezeRotation() const { return (constraints_ & kFreezeRotation) != 0; }
    void SetFreezeRotation(bool freeze);
    CollisionDetectionMode2D CollisionDetection() const { return detection_; }
    void SetCollisionDetection(CollisionDetectionMode2D mode);

    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    // Degrees per second, counter-clockwise.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    // Dynamic bodies only; ignored for kinematic and static ones.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    // Where the physics engine has the body (its transform's until simulated).
    Vec2 Position() const;
    float Rotation() const;
    // Teleports the body and its transform now.
    void SetPosition(Vec2 position);
    void SetRotation(float degrees);
    // Moves a kinematic body to the point during the next step with the velocity that takes it
    // there, so contacts see it move and riders are carried; a dynamic body teleports there.
    void MovePosition(Vec2 position);
    void MoveRotation(float degrees);
    Vec2 WorldCenterOfMass() const;

    // Where the body is seen this frame. Bodies move in fixed steps (50 a second) while frames
    // come at the display's rate, so each is drawn between its poses after the last two steps,
    // Time::fixedStepFraction() of the way: motion looks even at any frame rate, one step late.
    // A body that game code moved since the last step, or that jumped (teleported, just
    // simulated), is seen where its transform is. For drawing and for what follows the drawing
    // (the camera's picture); the simulation reads Position().
    Vec2 DrawnPosition() const;
    float DrawnRotation() const;

    bool IsAwake() const;
    void WakeUp();
    void Sleep();

    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

  private:
    friend class Collider2D;
    friend class PhysicsWorld;

    // Settings
    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    CollisionDetectionMode2D detection_ = CollisionDetectionMode2D::Discrete;
    bool simulated_ = true;
    bool useAutoMass_ = false;
    uint8_t constraints_ = kConstraintNone;
    float gravityScale_ = 1, mass_ = 1, linearDrag_ = 0, angularDrag_ = 0.05f;
    // Velocity kept while there is no Box2D body, and always for kinematic bodies (whose Box2D
    // velocity also carries transform moves during a step).
    Vec2 velocity_;
    float angularVelocity_ = 0;  // radians per second

    // Simulation state, kept by the world.
    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    std::vector<Collider2D*> colliders_;  // attached colliders
    size_t worldIndex_ = 0;
    uint64_t serial_ = 0;   // registration order, for deterministic pair handling
    Affine2 syncedMatrix_;  // its transform's world matrix when last synced with the body
    Affine2 frameInverse_;  // world to body space (position and rotation only)
    b2Transform preStep_;   // Box2D placement before the current step
    uint64_t preStepIndex_ = 0;
    float sweepDistance_ = 0;  // moves longer than this in one step are swept
    b2Transform jumpFrom_;     // where a trigger body jumped from (swept after the step)
    uint64_t jumpStepIndex_ = 0;
    Vec2 lockedPosition_;  // for frozen axes
    Vec2 moveTarget_;
    float moveTargetAngle_ = 0;  // radians
    bool hasMoveTarget_ = false, hasMoveAngle_ = false;
    bool following_ = false;         // Box2D velocity carries a move this step
    bool followsTransform_ = false;  // ...one that came from the transform
    // The transform's world pose after the step before last and after the last (drawStep_).
    struct Pose {
        Vec2 position;
        float rotation = 0;  // degrees
    };
    Pose drawFrom_, drawTo_;
    uint64_t drawStep_ = 0;
    bool drawJumped_ = false;  // teleported since the last step: no sliding from the old place
    // Whether DrawnPosition differs from the transform now, and the pose then.
    bool Interpolates(Pose& pose) const;
};

}  // namespace engine
