/*
 * Ties a collider component to the physics world of its scene. Enabling registers it there, and
 * later changes are passed on only while world_ is set; otherwise they just stay in the fields.
 * The geometry queries read the Box2D fixtures in world space, so without fixtures they find
 * nothing.
 */
#include "engine/physics/collider_2d.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/box2d_convert.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {

Collider2D::~Collider2D() {
    // Normally OnDisable has left the world already; never leave it pointing at freed memory,
    // and call no hooks from here.
    if (world_) world_->RemoveCollider(*this, false);
}

void Collider2D::OnEnable() {
    PhysicsWorld::Of(scene()).AddCollider(*this);
}

void Collider2D::OnDisable() {
    if (world_) world_->RemoveCollider(*this);
}

void Collider2D::OnTransformParentChanged() {
    if (world_) world_->ParentChanged(*this);
}

// With a world, isTrigger_ is not written here; the switch is left to the world's own SetTrigger.
void Collider2D::SetTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    if (world_)
        world_->SetTrigger(*this, trigger);
    else
        isTrigger_ = trigger;
}

void Collider2D::SetOffset(Vec2 offset) {
    if (offset == offset_) return;
    // Stored before the call, because ShapeChanged hands the world only the collider itself.
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::ShapeChanged() {
    if (world_) world_->ShapeChanged(*this);
}

void Collider2D::SetDensity(float density) {
    // Negative values become 0, and so does NaN, since the comparison inside std::max fails and 0
    // is kept.
    density_ = std::max(0.0f, density);
    if (world_) world_->MaterialChanged(*this);
}

void Collider2D::SetFriction(float friction) {
    friction_ = std::max(0.0f, friction);
    if (world_) world_->MaterialChanged(*this);
}

void Collider2D::SetBounciness(float bounciness) {
    bounciness_ = std::max(0.0f, bounciness);
    if (world_) world_->MaterialChanged(*this);
}

Bounds2D Collider2D::Bounds() const {
    Bounds2D bounds;
    bool any = false;
    for (const b2Fixture* f : fixtures_) {
        const b2Shape* shape = f->GetShape();
        // Box2D pads polygons and edges by a skin; the bounds are those of the shape itself.
        const float skin = shape->GetType() == b2Shape::e_circle ? 0.0f : shape->m_radius;
        for (int32 i = 0; i < shape->GetChildCount(); ++i) {
            b2AABB box;
            shape->ComputeAABB(&box, f->GetBody()->GetTransform(), i);
            // Moves each side inward by the skin: a box reaching from -1 to 1 with a skin of 0.01
            // is reported as -1.01 to 1.01 and comes back as -1 to 1.
            const Vec2 lo = FromB2(box.lowerBound) + Vec2{skin, skin};
            const Vec2 hi = FromB2(box.upperBound) - Vec2{skin, skin};
            // The first box replaces the initial bounds, so their starting value never enters the
            // union.
            if (!any) {
                bounds = {lo, hi};
                any = true;
            } else {
                bounds.min = {std::min(bounds.min.x, lo.x), std::min(bounds.min.y, lo.y)};
                bounds.max = {std::max(bounds.max.x, hi.x), std::max(bounds.max.y, hi.y)};
            }
        }
    }
    return bounds;
}

// Edge and chain shapes have no interior, so Box2D's point test is false for them.
bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
    return std::any_of(fixtures_.begin(), fixtures_.end(),
                       [&](const b2Fixture* f) { return f->TestPoint(ToB2(worldPoint)); });
}

bool Collider2D::OverlapCircle(Vec2 center, float radius) const {
    b2CircleShape circle;
    circle.m_radius = radius;
    b2Transform at;
    // The circle's local centre stays at the origin and this transform carries it to the world
    // position. Unlike Bounds, the overlap test counts the polygon skin.
    at.Set(ToB2(center), 0);
    for (const b2Fixture* f : fixtures_) {
        const b2Shape* shape = f->GetShape();
        for (int32 i = 0; i < shape->GetChildCount(); ++i)
            if (b2TestOverlap(&circle, 0, shape, i, at, f->GetBody()->GetTransform())) return true;
    }
    return false;
}

}  // namespace engine
