/*
 * Holds a rigid body's settings and motion state and mirrors them into a Box2D body while one
 * exists. Setters store the value first and then, if the component is registered, have the
 * PhysicsWorld apply it or write to the body directly; the world receives just the component, so
 * the fields must be up to date before the call. Getters prefer the live body where the solver
 * owns the value and otherwise fall back to the fields or the transform. Callers use degrees,
 * while stored angular velocity and move targets are in radians.
 */
#include "engine/physics/rigidbody_2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/box2d_convert.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/time/time.h"

namespace engine {

// Passes false for dispatch, so removal sends no contact callbacks for an object already being
// destroyed.
Rigidbody2D::~Rigidbody2D() {
    // Normally OnDisable and OnDestroy have run; never leave pointers to freed memory behind.
    if (world_) world_->RemoveBody(*this, false);
    for (Collider2D* c : colliders_) c->attached_ = nullptr;
}

void Rigidbody2D::OnEnable() {
    PhysicsWorld::Of(scene()).AddBody(*this);
}

void Rigidbody2D::OnDisable() {
    if (world_) world_->RemoveBody(*this);
}

void Rigidbody2D::OnDestroy() {
    // Colliders that stay behind move with the next body up, or become static.
    std::vector<Collider2D*> orphans;
    // Takes the list out first: the loop then walks a local copy that ParentChanged cannot alter,
    // and the destructor no longer finds these colliders.
    orphans.swap(colliders_);
    for (Collider2D* c : orphans) {
        c->attached_ = nullptr;
        if (c->world_) c->world_->ParentChanged(*c);
    }
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == type_) return;
    // The solver changes a dynamic body's velocity without updating the fields. Copy it before the
    // type changes, since Velocity() reads the fields for other types: a body falling at (0, -5)
    // still reports that once kinematic.
    if (body_ && type_ == RigidbodyType2D::Dynamic) {
        velocity_ = FromB2(body_->GetLinearVelocity());
        angularVelocity_ = body_->GetAngularVelocity();
    }
    type_ = type;
    if (type == RigidbodyType2D::Static) velocity_ = {}, angularVelocity_ = 0;
    if (world_) world_->ApplyBodySettings(*this);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    if (simulated == simulated_) return;
    simulated_ = simulated;
    if (world_) world_->SimulatedChanged(*this);
}

void Rigidbody2D::SetGravityScale(float scale) {
    if (scale == gravityScale_) return;
    gravityScale_ = scale;
    if (world_) world_->ApplyBodySettings(*this);
}

// Box2D reports zero mass for bodies that aren't dynamic, so both the Box2D type and type_ must be
// dynamic before its value is used.
float Rigidbody2D::Mass() const {
    return body_ && body_->GetType() == b2_dynamicBody && type_ == RigidbodyType2D::Dynamic
               ? body_->GetMass()
               : mass_;
}

void Rigidbody2D::SetMass(float mass) {
    // Keeps the mass positive: 0 becomes 0.0001.
    mass_ = std::max(mass, 1e-4f);
    if (world_) world_->ApplyMass(*this);
}

void Rigidbody2D::SetUseAutoMass(bool autoMass) {
    useAutoMass_ = autoMass;
    if (world_) world_->ApplyMass(*this);
}

// Negative drag is raised to 0, as negative damping would speed the body up.
void Rigidbody2D::SetLinearDrag(float drag) {
    linearDrag_ = std::max(0.0f, drag);
    if (world_) world_->ApplyBodySettings(*this);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = std::max(0.0f, drag);
    if (world_) world_->ApplyBodySettings(*this);
}

void Rigidbody2D::SetConstraints(uint8_t constraints) {
    // Unchanged: the lock stays where it was taken (set every frame by some callers).
    if ((constraints & kFreezeAll) == constraints_) return;
    constraints_ = constraints & kFreezeAll;
    // Any real change retakes the lock at the current position, even if an axis was already
    // frozen.
    lockedPosition_ = Position();
    if (world_) world_->ApplyBodySettings(*this);
}

// Changes just the rotation bit and keeps the other constraints.
void Rigidbody2D::SetFreezeRotation(bool freeze) {
    SetConstraints(freeze ? (constraints_ | kFreezeRotation) : (constraints_ & ~kFreezeRotation));
}

void Rigidbody2D::SetCollisionDetection(CollisionDetectionMode2D mode) {
    detection_ = mode;
    if (world_) world_->ApplyBodySettings(*this);
}

Vec2 Rigidbody2D::Velocity() const {
    if (type_ == RigidbodyType2D::Static) return {};
    if (body_ && type_ == RigidbodyType2D::Dynamic) return FromB2(body_->GetLinearVelocity());
    return velocity_;
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    if (type_ == RigidbodyType2D::Static) return;
    // Stored even without a body, so the value isn't lost.
    velocity_ = velocity;
    if (body_) body_->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::AngularVelocity() const {
    if (type_ == RigidbodyType2D::Static) return 0;
    if (body_ && type_ == RigidbodyType2D::Dynamic) return body_->GetAngularVelocity() * kRad2Deg;
    return angularVelocity_ * kRad2Deg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (type_ == RigidbodyType2D::Static) return;
    angularVelocity_ = degreesPerSecond * kDeg2Rad;
    if (body_) body_->SetAngularVelocity(angularVelocity_);
}

// Without a dynamic body the call is dropped, not queued. A force acts over the step, an impulse
// at once: 10 on mass 2 with a 0.02 s step adds 0.1 to the speed as a force, 5 as an impulse.
// Passing true wakes a sleeping body, which would otherwise ignore the push.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Force)
        body_->ApplyForceToCenter(ToB2(force), true);
    else
        body_->ApplyLinearImpulseToCenter(ToB2(force), true);
}

// A push whose line misses the centre of mass also spins the body.
void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
    if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Force)
        body_->ApplyForce(ToB2(force), ToB2(worldPoint), true);
    else
        body_->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Force)
        body_->ApplyTorque(torque, true);
    else
        body_->ApplyAngularImpulse(torque, true);
}

Vec2 Rigidbody2D::Position() const {
    return body_ ? FromB2(body_->GetPosition()) : transform().Position();
}

float Rigidbody2D::Rotation() const {
    return body_ ? body_->GetAngle() * kRad2Deg : transform().Rotation();
}

void Rigidbody2D::SetPosition(Vec2 position) {
    Transform& t = transform();
    t.SetPosition(position);
    // The transform is written first because syncedMatrix_ is read back from it. frameInverse_
    // uses unit scale, so it undoes position and rotation only: at (3, 1) unrotated, world point
    // (4, 1) maps to (1, 0).
    if (body_) {
        world_->Teleport(*this, position, body_->GetAngle());
        syncedMatrix_ = t.LocalToWorld();
        frameInverse_ = Affine2::Trs(position, t.Rotation(), {1, 1}).Inverse();
    }
    // Drops a pending MovePosition, which would otherwise outlive this placement; a pending
    // MoveRotation stays.
    hasMoveTarget_ = false;
}

void Rigidbody2D::SetRotation(float degrees) {
    Transform& t = transform();
    t.SetRotation(degrees);
    if (body_) {
        world_->Teleport(*this, FromB2(body_->GetPosition()), degrees * kDeg2Rad);
        syncedMatrix_ = t.LocalToWorld();
        frameInverse_ = Affine2::Trs(t.Position(), degrees, {1, 1}).Inverse();
    }
    hasMoveAngle_ = false;
}

// With a body this only records a target, and a later call replaces it; without one the transform
// moves at once.
void Rigidbody2D::MovePosition(Vec2 position) {
    if (!body_) return transform().SetPosition(position);
    moveTarget_ = position;
    hasMoveTarget_ = true;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!body_) return transform().SetRotation(degrees);
    moveTargetAngle_ = degrees * kDeg2Rad;
    hasMoveAngle_ = true;
}

Vec2 Rigidbody2D::WorldCenterOfMass() const {
    return body_ ? FromB2(body_->GetWorldCenter()) : transform().Position();
}

// Fills pose only when returning true. Step 0 means no recorded poses, and a drawStep_ behind the
// world's step means stale ones.
bool Rigidbody2D::Interpolates(Pose& pose) const {
    if (!body_ || !world_ || drawStep_ == 0 || drawStep_ != world_->stepIndex_) return false;
    const Transform& t = transform();
    // The transform was changed since the poses were recorded, so blending would hide its new
    // placement.
    if (t.Position() != drawTo_.position || t.Rotation() != drawTo_.rotation) return false;
    if (drawFrom_.position == drawTo_.position && drawFrom_.rotation == drawTo_.rotation)
        return false;
    const float f = Time::fixedStepFraction();
    // From 350 to 10 degrees, the remainder of -340 is 20, so halfway gives 360 rather than 180.
    // The result may lie outside 0 to 360.
    pose.position = Vec2::Lerp(drawFrom_.position, drawTo_.position, f);
    // The short way round.
    pose.rotation =
        drawFrom_.rotation + std::remainder(drawTo_.rotation - drawFrom_.rotation, 360.0f) * f;
    return true;
}

Vec2 Rigidbody2D::DrawnPosition() const {
    Pose pose;
    return Interpolates(pose) ? pose.position : transform().Position();
}

float Rigidbody2D::DrawnRotation() const {
    Pose pose;
    return Interpolates(pose) ? pose.rotation : transform().Rotation();
}

bool Rigidbody2D::IsAwake() const {
    return body_ && body_->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

// Box2D also clears the velocity and pending forces of a body put to sleep.
void Rigidbody2D::Sleep() {
    if (body_) body_->SetAwake(false);
}

}  // namespace engine
