#pragma once

#include "engine/core/math.h"
#include "engine/physics/layer_mask.h"

namespace engine {

// Settings a scene's physics world starts from. The game sets the defaults once at start-up
// (gravity, which layers collide); a world can then change its own copy.
struct PhysicsSettings {
    Vec2 gravity{0, -9.81f};
    LayerCollisionMatrix layerCollisions;
    int velocityIterations = 8;
    int positionIterations = 3;
    // Whether queries report trigger colliders unless a query says otherwise.
    bool queriesHitTriggers = true;
    // Whether a cast that starts inside a collider reports it (at fraction 0).
    bool queriesStartInColliders = true;

    static PhysicsSettings& Defaults();
};

inline PhysicsSettings& PhysicsSettings::Defaults() {
    static PhysicsSettings defaults;
    return defaults;
}

}  // namespace engine
