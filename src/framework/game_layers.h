#pragma once

#include "engine/physics/layer_mask.h"

namespace engine {
class PhysicsWorld;
}

namespace framework {

// The physics layers of the game and which of them collide. Names are those of StaticValue;
// numbers are fixed here once so that templates and stage files can name them.
namespace GameLayers {

inline constexpr int DEFAULT = engine::kDefaultLayer;
inline constexpr int OBSTACLE = 8;        // walls and solid props: stop everything
inline constexpr int GROUND = 9;          // floors and slopes
inline constexpr int PLATFORM = 10;       // one-way platforms: stood on from above
inline constexpr int PLAYER = 11;         // the hero's body
inline constexpr int BODY_ENEMY = 12;     // enemy hit shapes (triggers for bullets)
inline constexpr int FOOT_ENEMY = 13;     // enemy feet: stand on ground, pass through units
inline constexpr int VEHICLE_ENEMY = 14;  // tanks and other vehicles
inline constexpr int BULLET_RAMBO = 15;
inline constexpr int BULLET_ENEMY = 16;
inline constexpr int ITEM = 17;       // pick-ups: rest on ground, touched by the hero
inline constexpr int SENSOR = 18;     // trigger points, zone sensors, enemy detection circles
inline constexpr int ZONE_WALL = 19;  // camera-lock walls: stop the hero only

// Names the layers (idempotent). Call once at start-up, before any lookup by name.
void NameLayers();
// The game's collision matrix.
engine::LayerCollisionMatrix Collisions();
// Names the layers and applies the matrix to a scene's world.
void SetUp(engine::PhysicsWorld& world);

// Masks used by line casts.
inline constexpr engine::LayerMask kSolid =
    engine::LayerMask::Of(OBSTACLE) | engine::LayerMask::Of(GROUND);
inline constexpr engine::LayerMask kStandable = kSolid | engine::LayerMask::Of(PLATFORM);

}  // namespace GameLayers
}  // namespace framework
