#pragma once

#include <array>
#include <span>

#include "engine/core/math.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

struct ContactPoint2D {
    Vec2 point;
    // Points away from the other collider, towards the receiving one (up for a body landing on
    // the ground, down for the ground).
    Vec2 normal;
    // Negative while the shapes overlap.
    float separation = 0;
};

// What a component receives in OnCollisionEnter2D / OnCollisionExit2D. Valid only during the
// call: keep Ref<>s, never the references, past it.
struct Collision2D {
    Collider2D* collider = nullptr;       // the other collider
    Collider2D* otherCollider = nullptr;  // the receiving side's own collider
    // The other side's velocity minus the receiving side's, at the first contact point.
    Vec2 relativeVelocity;
    int contactCount = 0;  // 0 on exit
    std::array<ContactPoint2D, 2> contactPoints{};

    std::span<const ContactPoint2D> contacts() const {
        return {contactPoints.data(), static_cast<size_t>(contactCount)};
    }
    // The other side: its object, transform and body (null for a collider without a body).
    GameObject& gameObject() const;
    Transform& transform() const;
    Rigidbody2D* rigidbody() const;
    Rigidbody2D* otherRigidbody() const;
};

}  // namespace engine
