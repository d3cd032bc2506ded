/*
 * Looks up the objects and bodies behind a Collision2D through its two collider pointers, which
 * must be set and still alive when these are called.
 */
#include "engine/physics/collision_2d.h"

#include "engine/physics/collider_2d.h"

namespace engine {

GameObject& Collision2D::gameObject() const {
    return collider->gameObject();
}

Transform& Collision2D::transform() const {
    return collider->transform();
}

Rigidbody2D* Collision2D::rigidbody() const {
    return collider->AttachedRigidbody();
}

Rigidbody2D* Collision2D::otherRigidbody() const {
    return otherCollider->AttachedRigidbody();
}

}  // namespace engine
