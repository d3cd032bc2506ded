#pragma once

#include "engine/core/math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

// Whether a query reports trigger colliders.
enum class QueryTriggers {
    UseGlobal,  // the world's queriesHitTriggers setting
    Collide,
    Ignore,
};

// One hit of a line or ray cast. The collider pointer is valid until the world changes: read it
// in the call that made the query.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    float fraction = 0;  // along the cast, 0 at the start and 1 at its end
    float distance = 0;  // from the start

    explicit operator bool() const { return collider != nullptr; }
    Rigidbody2D* rigidbody() const;
    Transform* transform() const;
};

}  // namespace engine
